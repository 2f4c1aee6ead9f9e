#pragma once
// solbound library: the display-resolution half-widths of readings known only to the digits an
// analyser shows, as the program derives them from its reading files and INPUT.TXT; for callers
// that make those files (as solbound-import does) or evaluate such readings directly.

namespace solbound::api {

/// The display-resolution half-width of a value shown with the decimal exponent `exponent`
/// (the value written d.ddddE<exponent>): 10^exponent * resolutionFactor (no unit), in the value's
/// unit (dB or degrees), as the program derives it from a reading file with that factor in its
/// INPUT.TXT.
float resolutionHalfWidth(int exponent, float resolutionFactor) noexcept;

/// The program's resolution factor for `decimals` mantissa decimals (0 to 9): half a unit of the
/// last decimal, 0.5 * 10^-decimals, as the float nearest to that decimal number.
float halfUnitOfLastDecimal(int decimals) noexcept;

/// The decimal exponent with which `value` (dB or degrees) is shown in E notation with `decimals`
/// mantissa decimals (after rounding, so 9.99996 with 4 decimals is 1.0000E+1 and has exponent
/// 1); 0 for zero and for a value that is not finite.
int displayExponent(double value, int decimals) noexcept;

}  // namespace solbound::api
