// The RTF reader on any bytes, and the plain-text reader: nothing crashes, a
// refused document is empty, every document keeps the model's rules, what
// the writer writes of a document reads back equal to it, and a read examines
// no more than a fixed multiple of its bytes. The readers hold at most 16 MB
// here: with the memory limit scripts/fuzz.sh gives (-rss_limit_mb), memory
// that the count of held bytes does not see is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "../tests/support/rtf_documents.h"
#include "components/rtf_document.h"
#include "engine/formula_log.h"
#include "formulas/breakdown_document.h"
#include "fuzz_support.h"
#include "shell/update_document.h"

using namespace tavex;
using namespace tavex::fuzz;

namespace {

// Runs are never empty and neighbours differ in format.
void CheckModel(const RtfDocument& d) {
  for (const RtfParagraph& p : d.Paragraphs)
    for (size_t r = 0; r < p.Runs.size(); ++r) {
      FUZZ_CHECK(!p.Runs[r].Text.empty(), "an empty run");
      FUZZ_CHECK(r == 0 || !(p.Runs[r].Format == p.Runs[r - 1].Format), "equal neighbours");
    }
}

}  // namespace

// The documents the program writes: a weekly breakdown, both update
// documents and a document with every attribute.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Breakdown breakdown;
  breakdown.Started = true;
  for (int week = 1; week <= 3; ++week)
    breakdown.Rows.push_back({"Wk " + std::to_string(week) + " of 2001", week, 1, 0, 5, 3, 1});
  WriteSeed("Breakdown.rtf", WriteRtf(BreakdownDocument(breakdown.Text(), {0, 0, 128})));
  WriteSeed("update_current.rtf", UpToDateDocument("Welcome back", "See you {soon}", "1.0.0"));
  WriteSeed("update_available.rtf",
            UpdateAvailableDocument("2.0.0", "http://www.tavex.example/setup.exe", "News",
                                    "caf\xe9", "1.0.0"));
  WriteSeed("every_attribute.rtf", WriteRtf(testing::EveryAttribute()));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  DocumentLimits limits;
  limits.MaxHeldBytes = 16 << 20;
  const DocumentRead read = ReadRtf(bytes, "input.rtf", limits);
  FUZZ_CHECK(read.Examined <= kRtfExaminedPerByte * size + 5,
             "examined " + std::to_string(read.Examined) + " for " + std::to_string(size));
  if (!read.Error.empty()) {
    FUZZ_CHECK(read.Document.Paragraphs.empty(), read.Error);
    FUZZ_CHECK(!LooksLikeRtf(bytes) || read.Error == TooLargeToShow("input.rtf") ||
                   read.Error == TooDeeplyNestedToShow("input.rtf"),
               read.Error);
  } else {
    FUZZ_CHECK(LooksLikeRtf(bytes), "read without a header");
    CheckModel(read.Document);
    const std::string written = WriteRtf(read.Document);
    const DocumentRead back = ReadRtf(written);
    FUZZ_CHECK(back.Error.empty(), back.Error);
    FUZZ_CHECK(back.Document == read.Document,
               "written:\n" + written + "\nread back:\n" + testing::Describe(back.Document) +
                   "\nfirst read:\n" + testing::Describe(read.Document));
    FUZZ_CHECK(WriteRtf(back.Document) == written, written);
  }
  // The same bytes as plain text: its written text reads back to it.
  const DocumentRead plain_read = ReadPlainText(bytes, "input.txt", limits);
  FUZZ_CHECK(plain_read.Examined <= 3 * size + 1, "plain text examined");
  FUZZ_CHECK(plain_read.Error.empty() == (plain_read.Document == ReadPlainText(bytes)),
             "plain text within limits");
  const RtfDocument& plain = plain_read.Document;
  if (!plain_read.Error.empty()) return 0;
  FUZZ_CHECK(!plain.Paragraphs.empty(), "no paragraph");
  CheckModel(plain);
  FUZZ_CHECK(ReadPlainText(WritePlainText(plain)) == plain, "plain text");
  return 0;
}
