/*
 * Checks how hexadecimal, decimal and fixed-point input lines turn typed text into stored numbers,
 * refuse what is out of range or unreadable, and show stored numbers again. Tables pair typed
 * texts with expected results, and one parameterised test runs them; the later tests cover
 * display, editing, focus and cancelling. Keys and checks are queued on the driver first, then
 * ExecView plays them in that order, so a script has to end with a key that closes the dialog.
 * Values are read back from the lines after the dialog has ended.
 */
#include <cstdint>
#include <cstring>

#include "input_line_fixture.h"
#include "inputs/dec_input_line.h"
#include "inputs/fix_input_line.h"
#include "inputs/hex_input_line.h"

namespace vk::test {
namespace {

// A typed text and what comes of it: the stored value, or the box's text.
struct Case {
  const char* typed;
  bool accepted;
  // Compared only for accepted texts; the 0 in a refused row is a filler.
  std::int32_t value;
};

struct Kind {
  const char* name;
  // A function rather than a finished line, because the dialog is rebuilt for each case and the
  // line has to be added to the new one.
  std::function<tv::InputLine*(InputLineFixture&)> make;
  // Hides the width of the line's record, so that 2-byte and 4-byte lines share one comparison.
  std::function<std::int32_t(tv::InputLine*)> read;
  // The same text is expected for a number out of range and for text that is no number at all.
  const char* message;
  std::vector<Case> cases;
};

std::int32_t ReadInt32(tv::InputLine* line) {
  EXPECT_EQ(line->DataSize(), 4u);
  // The fill pattern makes a GetData that writes nothing, or just some of the bytes, show up as a
  // wrong value.
  std::int32_t v = 0x5A5A5A5A;
  line->GetData(&v);
  return v;
}

std::int32_t ReadInt16(tv::InputLine* line) {
  EXPECT_EQ(line->DataSize(), 2u);
  // The second element is a guard behind the 2-byte record. Returning v[0] widens it with its
  // sign, so -5 stays -5.
  std::int16_t v[2] = {0x5A5A, 0x5A5A};
  line->GetData(v);
  EXPECT_EQ(v[1], 0x5A5A) << "wrote beyond its record";
  return v[0];
}

// 70000 is one above the limit. "000100" has to give 0x100, which shows that all six characters
// are taken: cut to five, "00010" would give 0x10. Empty text counts as zero, but a lone space
// does not.
const Kind& HexAddressLine() {
  // A function-local static is built on first use and lives until the program ends, so the test
  // parameters can point to it.
  static const Kind kind{"hex 0..6FFFF",
                         [](InputLineFixture& f) { return f.AddLine<HexInputLine>(2, 6, 0, 0x6FFFF); },
                         ReadInt32,
                         "Eingabe nur von 0 bis 6FFFF.",
                         {{"7000", true, 0x7000},
                          {"70000", false, 0},
                          {"6fffF", true, 0x6FFFF},
                          {"000100", true, 0x100},
                          {"", true, 0},
                          {" ", false, 0},
                          {"$", false, 0},
                          {"$100", false, 0},
                          {" 12", false, 0},
                          {"12 ", false, 0},
                          {"-1", false, 0},
                          {"0x10", false, 0},
                          {"G", false, 0}}};
  return kind;
}

// The upper limit is the largest signed 32-bit number. 80000000 and FFFFFFFF do not fit that type
// and would turn negative if stored in it; F is 15, one below the lower limit of 16.
const Kind& WideHexLine() {
  static const Kind kind{"hex 10..7FFFFFFF, 9 typed",
                         [](InputLineFixture& f) { return f.AddLine<HexInputLine>(2, 9, 0x10, 0x7FFFFFFF); },
                         ReadInt32,
                         "Eingabe nur von 10 bis 7FFFFFFF.",
                         {{"7FFFFFFF", true, 0x7FFFFFFF},
                          {"80000000", false, 0},
                          {"FFFFFFFF", false, 0},
                          {"000000010", false, 0},  // nine digits, though the number is in range
                          {"F", false, 0},
                          {"10", true, 0x10}}};
  return kind;
}

// 65536 would become 0 after a 16-bit wrap and so fall into the range; the check has to come
// before the narrowing. Spaces are accepted before the number but not within or after it.
const Kind& TypeEditorDecLine() {
  static const Kind kind{"dec 0..100",
                         [](InputLineFixture& f) { return f.AddLine<DecInputLine>(2, 6, 0, 100); },
                         ReadInt16,
                         "Eingabe nur von 0 bis 100.",
                         {{"100", true, 100},
                          {"101", false, 0},
                          {"-1", false, 0},
                          {"65536", false, 0},
                          {"65636", false, 0},  // 100 after a 16-bit wrap
                          {"  42", true, 42},
                          {"+7", true, 7},
                          {"-0", true, 0},
                          {"007", true, 7},
                          {"", true, 0},
                          {"4 2", false, 0},
                          {"42 ", false, 0},
                          {"1.0", false, 0},
                          {"+", false, 0},
                          {" ", false, 0},
                          {"1e2", false, 0}}};
  return kind;
}

const Kind& SignedDecLine() {
  static const Kind kind{"dec -5..5",
                         [](InputLineFixture& f) { return f.AddLine<DecInputLine>(2, 4, -5, 5); },
                         ReadInt16,
                         "Eingabe nur von -5 bis 5.",
                         {{"-5", true, -5}, {"-6", false, 0}, {" -3", true, -3}, {"6", false, 0}}};
  return kind;
}

// The limits apply to the typed number, not to the stored tenths: -0.01 would round to 0, yet it
// is refused, and so is -1e-99, while -0.0 passes. Otherwise the number is multiplied by 10 and
// rounded, so 1.25 gives 12.5 and then 13, and 0.049 gives 0.49 and then 0. A decimal point needs
// a digit on both sides.
const Kind& TypeEditorFixLine() {
  static const Kind kind{
      "fix x10 0..100",
      [](InputLineFixture& f) { return f.AddLine<FixInputLine>(2, 5, 10, 0, 100); },
      ReadInt16,
      "Eingabe nur von 0.00 bis 100.00.",
      {{"1.25", true, 13},    {"1.15", true, 12},  // 11.5 exactly, not 11.4999...
       {"1.24", true, 12},    {"0.05", true, 1},   {"0.049", true, 0}, {"100", true, 1000}, {"100.0", true, 1000},
       {"100.01", false, 0},  // six typed characters
       {"101", false, 0},     {"-0.01", false, 0}, {"-0.0", true, 0},  {"1e2", true, 1000}, {"1E-1", true, 1},
       {"2.5e+1", true, 250}, {"1e3", false, 0},   {"1e99", false, 0}, {"1e-99", true, 0},  {"-1e-99", false, 0},
       {"  2.5", true, 25},   {"+3", true, 30},    {"", true, 0},      {".5", false, 0},    {"5.", false, 0},
       {"1e", false, 0},      {"1e+", false, 0},   {"1,5", false, 0},  {"1.5 ", false, 0},  {"$1", false, 0}}};
  return kind;
}

// Halves round away from zero: -1.25 gives -12.5 and then -13, and -0.05 gives -0.5 and then -1.
// Rounding halves upwards would give -12 and 0.
const Kind& SignedFixLine() {
  static const Kind kind{"fix x10 -100..100",
                         [](InputLineFixture& f) { return f.AddLine<FixInputLine>(2, 6, 10, -100, 100); },
                         ReadInt16,
                         "Eingabe nur von -100.00 bis 100.00.",
                         {{"-1.25", true, -13}, {"-0.05", true, -1}, {"-100", true, -1000}, {"-100.1", false, 0}}};
  return kind;
}

struct TypedTextTest : InputLineFixture, ::testing::WithParamInterface<const Kind*> {};

TEST_P(TypedTextTest, AcceptsOrRefusesWithTheRangeMessage) {
  const Kind& kind = *GetParam();
  for (const Case& c : kind.cases) {
    SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
    NewDialog();
    tv::InputLine* line = kind.make(*this);
    AddOk();
    line->Select();
    bool selectedAfterRefusal = false;
    // Deletes the selected text first, so the case that types nothing ends with an empty line.
    driver.Key(tv::kbBack);
    driver.Type(c.typed);
    driver.Key(tv::kbEnter);
    // A refusal leaves the dialog open, so the check is queued between Enter and the Esc that ends
    // it. An accepted text needs no further key, since Enter closes the dialog.
    if (!c.accepted) {
      driver.Then([&] {
        // The whole text has to be selected after a refusal, so that the next typed character
        // replaces it.
        selectedAfterRefusal = line->IsFocused() && line->SelStart() == 0 &&
                               line->SelEnd() == static_cast<int>(line->Text().size()) && line->HasSelection();
      });
      driver.Key(tv::kbEsc);
    }
    // Neither of the expected end commands, so if ExecView throws, the comparison below fails as
    // well.
    std::uint16_t end = tv::cmValid;
    EXPECT_NO_THROW(end = app.ExecView(dialog.get())) << "refused, and the dialog stayed open";
    // If a text was accepted against expectation, its check and Esc are still queued. An empty
    // dialog uses them up, or they would disturb the next case.
    if (!driver.Empty()) {
      ADD_FAILURE() << "accepted and closed";
      tv::Dialog drain(tv::Rect(0, 0, 10, 5), "");
      app.ExecView(&drain);
    }
    if (c.accepted) {
      EXPECT_EQ(end, tv::cmOK);
      EXPECT_TRUE(messages.empty());
      EXPECT_EQ(kind.read(line), c.value);
    } else {
      EXPECT_EQ(end, tv::cmCancel);
      // An assertion that stops the test, because the next lines index the first entry.
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0], kind.message);
      EXPECT_EQ(boxOptions[0], 0x0401);
      EXPECT_TRUE(selectedAfterRefusal);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, TypedTextTest,
                         ::testing::Values(&HexAddressLine(), &WideHexLine(), &TypeEditorDecLine(), &SignedDecLine(),
                                           &TypeEditorFixLine(), &SignedFixLine()),
                         [](const auto& info) {
                           std::string name;
                           // Test names may hold only letters, digits and underscores: "hex
                           // 0..6FFFF" becomes "hex_0__6FFFF". The names of the kinds must stay
                           // distinct after this replacement.
                           for (char ch : std::string(info.param->name))
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

using InputLinesTest = InputLineFixture;

TEST_F(InputLinesTest, SetDataShowsTheValueWholeSelected) {
  auto* hex = AddLine<HexInputLine>(1, 6, 0, 0xFFFFF);
  auto* dec = AddLine<DecInputLine>(2, 4, -100, 100);
  auto* fix = AddLine<FixInputLine>(3, 5, 10, -100, 100);
  auto* fix3 = AddLine<FixInputLine>(4, 5, 3, 0, 100);
  struct Shown {
    tv::InputLine* line;
    std::int32_t value;
    const char* text;
  };
  // Hex lines show five digits here, padded with zeros and cut at the left: 0x123456 gives
  // "23456". Fixed-point texts are padded with spaces to six characters, and the stored value is
  // divided by the factor, so 1 with factor 3 shows 0.33.
  const Shown table[] = {
      {hex, 0x1234, "01234"}, {hex, 0x123456, "23456"}, {hex, 0, "00000"},    {hex, -1, "FFFFF"},
      {dec, 42, "42"},        {dec, -7, "-7"},          {dec, 0, "0"},        {fix, 15, "  1.50"},
      {fix, 1000, "100.00"},  {fix, 0, "  0.00"},       {fix, -15, " -1.50"}, {fix3, 1, "  0.33"},
  };
  for (const Shown& s : table) {
    SCOPED_TRACE(s.text);
    // The pointer passed to SetData has to lead to a record of the line's own width, 4 bytes for
    // hex and 2 for the others.
    if (s.line->DataSize() == 4) {
      std::int32_t v = s.value;
      s.line->SetData(&v);
    } else {
      auto v = static_cast<std::int16_t>(s.value);
      s.line->SetData(&v);
    }
    EXPECT_EQ(s.line->Text(), s.text);
    EXPECT_EQ(s.line->SelStart(), 0);
    EXPECT_EQ(s.line->SelEnd(), static_cast<int>(std::strlen(s.text)));
  }
}

TEST_F(InputLinesTest, ShownValuesComeBackUnchanged) {
  auto* hex = AddLine<HexInputLine>(1, 6, 0, 0xFFFFF);
  auto* fix = AddLine<FixInputLine>(3, 5, 10, 0, 100);
  AddOk();
  std::int32_t address = 0xABCDE;
  // The top of the range, whose text "100.00" fills all six characters, has to pass the check
  // unedited.
  std::int16_t tenths = 1000;
  hex->SetData(&address);
  fix->SetData(&tenths);
  driver.Key(tv::kbEnter);
  EXPECT_EQ(app.ExecView(dialog.get()), tv::cmOK);
  EXPECT_TRUE(messages.empty());
  // Cleared, so that the values compared below can come only from the lines.
  address = tenths = 0;
  hex->GetData(&address);
  fix->GetData(&tenths);
  EXPECT_EQ(address, 0xABCDE);
  EXPECT_EQ(tenths, 1000);
}

TEST_F(InputLinesTest, EmptyTextBecomesZeroWhenTheDialogEnds) {
  auto* dec = AddLine<DecInputLine>(2, 4, 0, 100);
  AddOk();
  dec->Select();
  driver.Key(tv::kbBack);
  driver.Key(tv::kbEnter);
  EXPECT_EQ(app.ExecView(dialog.get()), tv::cmOK);
  // The visible text itself is replaced, not just the value that GetData would give.
  EXPECT_EQ(dec->Text(), "0");
}

TEST_F(InputLinesTest, CancelEndsWithoutCheckingAndUnreadableTextStoresZero) {
  auto* hex = AddLine<HexInputLine>(2, 6, 0, 0xFF);
  auto* fix = AddLine<FixInputLine>(4, 5, 10, 0, 100);
  AddOk();
  hex->Select();
  driver.Key(tv::kbBack);
  driver.Type("zz");
  // Leaving the line with Tab raises no message either, although "zz" is no hex number.
  driver.Key(tv::kbTab);
  driver.Key(tv::kbBack);
  driver.Type("1.2.3");
  driver.Key(tv::kbEsc);
  EXPECT_EQ(app.ExecView(dialog.get()), tv::cmCancel);
  EXPECT_TRUE(messages.empty());
  // A starting value other than 0 shows that GetData really stores the zero.
  std::int32_t a = 77;
  std::int16_t b = 77;
  hex->GetData(&a);
  fix->GetData(&b);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
}

TEST_F(InputLinesTest, FirstRefusingLineTakesTheFocusAndOnlyItsMessageShows) {
  auto* first = AddLine<HexInputLine>(1, 6, 0, 0xFF);
  auto* second = AddLine<DecInputLine>(3, 4, 0, 100);
  AddOk();
  // SetData does not check the range, which puts a refusable value into the first line without
  // typing.
  std::int32_t big = 0x1000;
  first->SetData(&big);
  second->Select();
  driver.Key(tv::kbBack);
  driver.Type("999");
  driver.Key(tv::kbEnter);
  driver.Then([&] {
    EXPECT_TRUE(first->IsFocused());
    // 0x1000 is shown as "01000", so a full selection ends at 5.
    EXPECT_EQ(first->SelEnd(), 5);
  });
  // The next key replaces the selected text; now the second line refuses.
  driver.Type("FF");
  // The first line now passes with FF, and the check goes on to the 999 still standing in the
  // second.
  driver.Key(tv::kbEnter);
  driver.Then([&] { EXPECT_TRUE(second->IsFocused()); });
  driver.Type("100");
  driver.Key(tv::kbEnter);
  EXPECT_EQ(app.ExecView(dialog.get()), tv::cmOK);
  EXPECT_EQ(messages, (std::vector<std::string>{"Eingabe nur von 0 bis FF.", "Eingabe nur von 0 bis 100."}));
  std::int32_t a = 0;
  std::int16_t b = 0;
  first->GetData(&a);
  second->GetData(&b);
  EXPECT_EQ(a, 0xFF);
  EXPECT_EQ(b, 100);
}

TEST_F(InputLinesTest, FixLineTakesSixTypedCharactersWhateverItsMaxLen) {
  // The length given is 5, yet six characters fit, as "100.00" needs; the seventh is dropped.
  auto* fix = AddLine<FixInputLine>(2, 5, 10, 0, 100);
  fix->Select();
  driver.Key(tv::kbBack);
  driver.Type("1234567");
  driver.Then([&] { EXPECT_EQ(fix->Text(), "123456"); });
  driver.Key(tv::kbEsc);
  app.ExecView(dialog.get());
}

TEST_F(InputLinesTest, ShownFixValueCanBeEditedInPlace) {
  auto* fix = AddLine<FixInputLine>(2, 5, 10, 0, 100);
  AddOk();
  std::int16_t v = 15;
  fix->SetData(&v);
  fix->Select();
  // End drops the selection, so Back deletes just the last character: "  1.50" becomes "  1.5" and
  // then "  1.55".
  driver.Key(tv::kbEnd);
  driver.Key(tv::kbBack);
  driver.Type("5");
  driver.Key(tv::kbEnter);
  EXPECT_EQ(app.ExecView(dialog.get()), tv::cmOK);
  fix->GetData(&v);
  EXPECT_EQ(v, 16);  // 1.55 x 10 rounds up
}

TEST_F(InputLinesTest, RefusalShowsTheRealErrorBox) {
  // Takes the fixture's recorder away, so a real box opens and needs a key of its own to close.
  SetMessageBoxHandler(nullptr);
  auto* hex = AddLine<HexInputLine>(2, 6, 0, 0x6FFFF);
  AddOk();
  hex->Select();
  driver.Key(tv::kbBack);
  driver.Type("7000A");
  driver.Key(tv::kbEnter);
  driver.Then([&] {
    // The box: 40 x 9 in the middle of the 80 x 23 desktop, at screen row 8.
    EXPECT_EQ(driver.Screen().Text(8, 36, 44), " Fehler ");
    EXPECT_EQ(driver.Screen().Text(10, 23, 51), "Eingabe nur von 0 bis 6FFFF.");
  });
  driver.Key(tv::kbEnter);  // O~K~ of the box
  // With the box closed, its text has to be gone from the screen and the focus back on the refused
  // line.
  driver.Then([&] {
    EXPECT_EQ(driver.Screen().Text(10, 23, 51).find("Eingabe"), std::string::npos);
    EXPECT_TRUE(hex->IsFocused());
  });
  driver.Key(tv::kbEsc);
  EXPECT_EQ(app.ExecView(dialog.get()), tv::cmCancel);
}

}  // namespace
}  // namespace vk::test
