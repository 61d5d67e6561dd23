// The formula-file reader on any text: nothing crashes, a read sets the
// elements of the fields it read and no other, and a formula file the writer
// wrote reads back to the same 24 values (a file keeps seven significant
// digits, so the values are those of a formula once written and read).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "formula/formula_file.h"
#include "fuzz_support.h"
#include "platform/file_io.h"
#include "platform/numbers.h"

using namespace tavex;
using namespace tavex::fuzz;

namespace {

bool IsPercentage(int element) {
  return element == fpOffensePct || element == fpDefensePct || element == fpRushingPct ||
         element == fpPassingPct;
}

// Values that show which elements a read changed.
FormulaArray Marked() {
  FormulaArray formula;
  for (int k = 0; k < kFormulaSize; ++k)
    formula[k] = -1000.0f - static_cast<float>(k);
  return formula;
}

std::string Values(const FormulaArray& formula) {
  std::string text;
  for (float value : formula)
    text += rt::CStrSingle(value) + " ";
  return text;
}

// Writes a formula as the program does and reads the file into an array whose
// stored elements are marked and whose other four are the formula's: every
// one of the 24 values comes back, and writing them again gives the same file.
void CheckWrittenFileReadsBack(const FormulaArray& formula) {
  const auto path = ScratchFolder() / "written.fla";
  FUZZ_CHECK(WriteFormulaFile(path, formula).empty(), "not written");
  const std::string text = ReadFileBytes(path).value_or("");
  FUZZ_CHECK(text == FormulaFileText(formula), text);
  FormulaArray back = Marked();
  for (int k = 0; k < kFormulaSize; ++k)
    if (std::find(kFormulaFileOrder.begin(), kFormulaFileOrder.end(), k) == kFormulaFileOrder.end())
      back[k] = formula[k];
  FUZZ_CHECK(ReadFormulaFile(path, back), text);
  for (int k = 0; k < kFormulaSize; ++k)
    FUZZ_CHECK(back[k] == formula[k], "element " + std::to_string(k) + " of " + text + ": " +
                                          Values(formula) + "| " + Values(back));
  FUZZ_CHECK(FormulaFileText(back) == text, text);

  // The test driver's files: the percentages as whole numbers, the rest as before.
  bool whole = true;
  for (int element : kFormulaFileOrder)
    whole = whole && (!IsPercentage(element) || std::fabs(formula[element]) < 1e9f);
  if (!whole) return;
  const std::string integers = FormulaFileText(formula, true);
  FormulaArray read = formula;
  FUZZ_CHECK(ParseFormulaText(integers, read), integers);
  for (int k = 0; k < kFormulaSize; ++k) {
    const float expected = IsPercentage(k) ? static_cast<float>(rt::CLng(formula[k])) : formula[k];
    FUZZ_CHECK(read[k] == expected, "element " + std::to_string(k) + " of " + integers);
  }
}

// A file keeps a value to seven significant digits: the values written and
// read once are what a formula file holds, and those come back whole.
void CheckValuesAsAFileKeepsThem(const FormulaArray& values) {
  FormulaArray kept = values;
  FUZZ_CHECK(ParseFormulaText(FormulaFileText(values), kept), FormulaFileText(values));
  CheckWrittenFileReadsBack(kept);
}

}  // namespace

// The formula files the program writes: the bundled default and a formula
// with fractions, negatives and large and small values, both in full and
// with whole-number percentages.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FormulaArray formula{};
  const auto bundled = ReadFileBytes(std::filesystem::path(TAVEX_SEASON_DATA) / "default.fla");
  if (bundled && ParseFormulaText(*bundled, formula)) WriteSeed("default.fla", *bundled);
  WriteSeed("good.fla", FormulaFileText(formula, true));
  const float values[] = {2.5f, -3.25f, 12.0f, 1.1f, 61.5f, 38.5f, 4.0f, 45.75f, 54.25f, 1.0f,
                          0.5f, 1.0f,   0.0f,  1.0f, 0.0f,  0.0f,  1.0f, 0.0f,   0.0f,   0.0f};
  for (size_t position = 0; position < kFormulaFileOrder.size(); ++position)
    formula[kFormulaFileOrder[position]] = values[position];
  formula[fpMaxPointDiff] = 3.402823e38f;
  formula[fpTurnoverValue] = 1.401298e-45f;
  WriteSeed("fractions.fla", FormulaFileText(formula));
  WriteSeed("fractions_whole.fla", FormulaFileText(formula, true));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  // 1. The lenient read sets the elements of the fields it read, in file order.
  FormulaArray lenient = Marked();
  const FormulaFieldsRead fields = ParseFormulaFields(text, lenient);
  FUZZ_CHECK(fields.count >= 0 && fields.count <= 20, std::to_string(fields.count));
  FUZZ_CHECK(!fields.bad_field || fields.count < 20, "a bad field after twenty");
  const FormulaArray marked = Marked();
  for (int k = 0; k < kFormulaSize; ++k) {
    const auto at = std::find(kFormulaFileOrder.begin(), kFormulaFileOrder.end(), k);
    const bool read =
        at != kFormulaFileOrder.end() && at - kFormulaFileOrder.begin() < fields.count;
    if (read)
      FUZZ_CHECK(std::isfinite(lenient[k]), "element " + std::to_string(k));
    else
      FUZZ_CHECK(std::memcmp(&lenient[k], &marked[k], sizeof(float)) == 0,
                 "element " + std::to_string(k) + " changed");
  }

  // 2. The strict read takes the whole formula or leaves it as it was.
  FormulaArray strict = Marked();
  const bool whole = ParseFormulaText(text, strict);
  FUZZ_CHECK(whole == (fields.count == 20), std::to_string(fields.count));
  FUZZ_CHECK(strict == (whole ? lenient : marked), "strict read");

  // 3. Written files read back: what was read, and the input's bytes taken
  //    as 24 values, as a formula the program computed.
  if (whole) CheckValuesAsAFileKeepsThem(strict);
  if (size >= sizeof(FormulaArray)) {
    FormulaArray computed;
    std::memcpy(computed.data(), data, sizeof computed);
    for (float& value : computed)
      if (!std::isfinite(value)) value = 0;
    CheckValuesAsAFileKeepsThem(computed);
  }
  return 0;
}
