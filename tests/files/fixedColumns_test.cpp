/*
 * Reads fixed-width columns back into fields and checks the three outcomes a caller must tell
 * apart. A number gives its value, while stars, NaN and Inf give a field without a number, known
 * by its state. A text that breaks the layout gives an empty optional.
 */
#include "files/fixedColumns.hpp"

#include <gtest/gtest.h>

namespace solbound {
namespace {

TEST(FixedField, ReadsNumbersAndTheTextsWithoutANumber) {
  struct Case {
    const char* columns;
    FieldState state;
    double value;
    const char* text;
  };
  const Case cases[] = {
      {"      0.2500000", FieldState::kNumber, 0.25, "0.2500000"},
      {"     -0.5000000", FieldState::kNumber, -0.5, "-0.5000000"},
      {"      6.2831855", FieldState::kNumber, 6.2831855, "6.2831855"},
      {"***************", FieldState::kOverflow, 0, "***************"},
      {"            NaN", FieldState::kNotANumber, 0, "NaN"},
      {"           -nan", FieldState::kNotANumber, 0, "-nan"},
      {"            Inf", FieldState::kInfinite, 0, "Inf"},
      {"           -Inf", FieldState::kInfinite, 0, "-Inf"},
  };
  for (const Case& c : cases) {
    const auto field = parseFixedField(c.columns, 7);
    // Stops the test on an empty optional, since the lines below dereference it.
    ASSERT_TRUE(field.has_value()) << c.columns;
    EXPECT_EQ(field->state, c.state) << c.columns;
    EXPECT_EQ(field->text, c.text);
    // The 0 in the rows without a number is only a filler, so the value is compared for numbers
    // alone.
    if (c.state == FieldState::kNumber) {
      EXPECT_DOUBLE_EQ(field->value, c.value);
    }
    EXPECT_EQ(field->isNumber(), c.state == FieldState::kNumber);
  }
}

TEST(FixedField, RefusesTextsThatAreNoFieldOfTheLayout) {
  // A shifted column shows as a wrong number of decimals or an inner blank.
  for (const char* columns :
       {"               ", "      0.250000", "     0.25000000", "  1.0 2.0000000",
        "      0,2500000", "          1e-07", "         abc.de", "     +0.2500000"}) {
    // With 7 decimals asked for, 0.250000 has six and 0.25000000 eight, so both are refused.
    EXPECT_FALSE(parseFixedField(columns, 7).has_value()) << '"' << columns << '"';
  }
  EXPECT_TRUE(parseFixedField(" 500.00", 2).has_value());
  // As wide as the field above, but with one decimal and a blank in the last column.
  EXPECT_FALSE(parseFixedField(" 500.0 ", 2).has_value());
}

TEST(FixedField, ReadsIntegerFields) {
  EXPECT_EQ(parseIntegerField(" 48")->value, 48);
  EXPECT_EQ(parseIntegerField(" -5")->value, -5);
  EXPECT_EQ(parseIntegerField("***")->state, FieldState::kOverflow);
  EXPECT_EQ(parseIntegerField("NaN")->state, FieldState::kNotANumber);
  // Blank columns are refused, whereas stars above are a field that overflowed.
  for (const char* columns : {"   ", "4.0", " 4 ", "x12"}) {
    EXPECT_FALSE(parseIntegerField(columns).has_value()) << '"' << columns << '"';
  }
}

}  // namespace
}  // namespace solbound
