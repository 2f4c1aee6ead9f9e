# Compiler settings shared by every target of the project.
#
# The numerics are specified to the last bit: every named quantity is formed in double precision
# and rounded once to float. A fused multiply-add skips one of those roundings, and g++'s
# vectoriser at -O2/-O3 merges paired double expressions and drops float roundings, so both are
# switched off in every build type. -ffast-math would break NaN, infinity and signed-zero rules
# and must never be added.
add_library(solbound_flags INTERFACE)
target_compile_options(solbound_flags INTERFACE
  -ffp-contract=off
  -fno-tree-vectorize
  -fno-fast-math
  # The libraries are position-independent (they go into the Python module too): no function
  # of theirs is replaced at load time, so their calls stay inlined as in a position-dependent
  # build.
  -fno-semantic-interposition
  -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # clang has no tree vectoriser flag of that name; switch its vectorisers off explicitly.
  target_compile_options(solbound_flags INTERFACE -fno-vectorize -fno-slp-vectorize
    -Wno-unused-command-line-argument)
endif()
if(SOLBOUND_WERROR)
  target_compile_options(solbound_flags INTERFACE -Werror)
endif()
if(SOLBOUND_SANITIZE)
  target_compile_options(solbound_flags INTERFACE -fsanitize=address,undefined
    -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(solbound_flags INTERFACE -fsanitize=address,undefined)
endif()
