#pragma once

namespace solbound {

/// Makes the console safe to use before anything else is opened: standard input, output and
/// error that were closed when the program started are opened on /dev/null (else the first file
/// opened would take descriptor 1 and receive console lines), and SIGPIPE is ignored, so that a
/// closed pipe makes a console write fail (an output failure) instead of killing the run.
void prepareStandardStreams();

}  // namespace solbound
