#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "core/aircraft/aircraft_db_file.h"
#include "core/aircraft/sample_aircraft.h"
#include "core/base/file_io.h"
#include "core/planning/plan_file.h"
#include "plan_test_support.h"

// nimbrel-tool wb/plan --pdf: the printed pages checked through their text (pdftotext) and page
// count (pdfinfo) from poppler-utils.

namespace {

std::string Q(const std::string& path) { return "'" + path + "'"; }

std::string CommandOutput(const std::string& command) {
  std::string out;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

// The text of pages [first, last] (all when 0), each line's runs of blanks kept.
std::string PdfText(const std::string& pdf, int first = 0, int last = 0) {
  std::string range;
  if (first > 0) range = " -f " + std::to_string(first) + " -l " + std::to_string(last);
  return CommandOutput("pdftotext -layout" + range + " " + Q(pdf) + " -");
}

int PdfPages(const std::string& pdf) {
  const std::string info = CommandOutput("pdfinfo " + Q(pdf));
  const size_t at = info.find("Pages:");
  if (at == std::string::npos) return -1;
  size_t i = at + 6;
  while (i < info.size() && info[i] == ' ') ++i;
  int pages = 0;
  while (i < info.size() && info[i] >= '0' && info[i] <= '9')
    pages = pages * 10 + (info[i++] - '0');
  return pages;
}

// Runs of blanks as one blank: pdftotext spaces words by their positions.
std::string Squeezed(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += c;
  }
  return out;
}

void ExpectAll(const std::string& text, const std::vector<std::string>& pieces) {
  const std::string squeezed = Squeezed(text);
  for (const std::string& piece : pieces) {
    EXPECT_NE(squeezed.find(Squeezed(piece)), std::string::npos) << piece << "\n" << text;
  }
}

constexpr const char* kCannotPrint = "cannot write PDF files";

// A load sheet written with the sample database: whether the tool prints (it is built without
// printing when the user interface is left out).
struct ProbeRun {
  ToolRun run;
  bool pdf_written = false;
};
ProbeRun ProbePdf() {
  TempFolder dir;
  const std::string db = dir.File("aircraft.db");
  EXPECT_TRUE(SaveAircraftDb(db, MakeSampleDatabase()).ok);
  const std::string loading = dir.File("l.wb");
  EXPECT_TRUE(WriteFileAtomic(loading, std::string("Aircraft=N123A\r\n")).ok);
  const std::string pdf = dir.File("x.pdf");
  ProbeRun probe;
  probe.run = RunNimbrelTool("wb --db " + Q(db) + " --loading " + Q(loading) + " --pdf " + Q(pdf));
  probe.pdf_written = std::filesystem::exists(pdf);
  return probe;
}

bool ToolPrints() {
  static const bool prints = ProbePdf().pdf_written;
  return prints;
}

class PrintTool : public PlanFixture {
 protected:
  void SetUp() override {
    if (!ToolPrints()) GTEST_SKIP() << "nimbrel-tool built without printing";
    ASSERT_NE(CommandOutput("command -v pdftotext pdfinfo"), "") << "poppler-utils missing";
    PlanFixture::SetUp();
    db_ = dir_.File("aircraft.db");
    ASSERT_TRUE(SaveAircraftDb(db_, MakeSampleDatabase()).ok);
  }

  // nimbrel-tool wb on a loading text, writing `pdf`.
  ToolRun Wb(const std::string& loading, const std::string& pdf) {
    const std::string path = dir_.File("loading.wb");
    EXPECT_TRUE(WriteFileAtomic(path, loading).ok);
    return RunNimbrelTool("wb --db " + Q(db_) + " --loading " + Q(path) + " --pdf " + Q(pdf));
  }
  ToolRun Plan(const PlanFields& fields, const std::string& nav, const std::string& pdf) {
    const std::string fp = dir_.File("route.fp");
    EXPECT_TRUE(SaveFlightPlanFile(fp, fields).ok);
    return RunNimbrelTool("plan " + Q(fp) + " --nav " + Q(nav) + " --pdf " + Q(pdf));
  }

  std::string db_;
};

}  // namespace

// The hand-computed loading of the load sheet's core test (C172, pilot 170, 40 gallons, 20
// burned) on one page.
TEST_F(PrintTool, WbWritesTheLoadSheetOnOnePage) {
  const std::string pdf = dir_.File("sheet.pdf");
  const ToolRun run =
      Wb("Aircraft=N123A\r\nPilot seat=170.0\r\nFuel=Custom\r\nMain fuel=40.0,20.0\r\n", pdf);
  ASSERT_EQ(run.exit_code, 0) << run.output;
  EXPECT_EQ(PdfPages(pdf), 1);
  ExpectAll(PdfText(pdf), {"Weight and Balance Load Sheet", "N123A", "C172", "Custom (Gallons)",
                           "Pilot seat", "6290.0", "Empty aircraft", "60450.0", "66740.0",
                           "Main fuel, takeoff", "10962.2", "78279.2", "35.09 to 47.00",
                           "WITHIN LIMITS", "Aircraft is within limits.", "CG ENVELOPE"});
}

TEST_F(PrintTool, WbOutOfLimitsAndRotaryPages) {
  const std::string out = dir_.File("out.pdf");
  ASSERT_EQ(Wb("Aircraft=N123A\r\nPilot seat=170.0\r\nBaggage 2=200.0\r\nFuel=Custom\r\n"
               "Main fuel=40.0,20.0\r\n",
               out)
                .exit_code,
            0);
  ExpectAll(PdfText(out), {"NOT WITHIN LIMITS", "Baggage 2 is over weight.",
                           "Takeoff CG is too far rear.", "OUT OF LIMITS"});
  EXPECT_EQ(PdfText(out).find("Aircraft is within limits."), std::string::npos);

  const std::string rotary = dir_.File("r22.pdf");
  ASSERT_EQ(Wb("Aircraft=N22R\r\nPilot seat=170.0\r\nFuel=Full\r\n", rotary).exit_code, 0);
  EXPECT_EQ(PdfPages(rotary), 1);
  ExpectAll(PdfText(rotary), {"N22R", "R22", "Lat. arm", "Lat. limits", "Aux fuel, landing",
                              "CG ENVELOPE AND LATERAL ENVELOPE"});
}

// ORIG to NRTH: 60 nm north at 120 kts without wind, 30 minutes, 4.5 gallons (9 per hour).
TEST_F(PrintTool, PlanWritesTheNavigationLog) {
  const std::string pdf = dir_.File("log.pdf");
  const ToolRun run = Plan({"C172", "120", "ORIG NRTH", "", "", false}, nav_path_, pdf);
  ASSERT_EQ(run.exit_code, 0) << run.output;
  EXPECT_EQ(PdfPages(pdf), 1);
  const std::string text = PdfText(pdf);
  ExpectAll(text, {"Navigation Log", "Actual time", "Actual fuel", "ORIG", "NRTH",
                   "Total time: 00:30:00  Fuel: 4.5", "ORIG Origin Field", "Page 1 of 1",
                   "no frequencies in the airport file"});
  // The leg's cells in the view's column order on one line.
  std::string row;
  for (size_t at = text.find("ORIG "); at != std::string::npos; at = text.find("ORIG ", at + 1)) {
    const size_t end = text.find('\n', at);
    if (text.compare(at, 5, "ORIG ") == 0 && text.find("00:30:00", at) < end) {
      row = text.substr(at, end - at);
      break;
    }
  }
  ASSERT_FALSE(row.empty()) << text;
  size_t at = 0;
  for (const char* cell : {"ORIG", "60", "360°", "360°", "120", "00:30:00", "4.5", "00:30:00"}) {
    at = row.find(cell, at);
    ASSERT_NE(at, std::string::npos) << cell << " in " << row;
    at += std::string(cell).size();
  }
}

// The sample airport file's frequencies (resources/navdata-sample/airport-frequencies.csv).
TEST_F(PrintTool, PlanPrintsDepartureAndDestinationFrequencies) {
  const std::string pdf = dir_.File("log.pdf");
  ASSERT_EQ(
      Plan({"C172", "110", "KSEA KPDX", "270", "15", false}, NIMBREL_SAMPLE_NAV, pdf).exit_code, 0);
  ExpectAll(PdfText(pdf),
            {"DEPARTURE", "ATIS 118.0", "TWR 119.9", "DESTINATION", "KPDX", "270° true at 15 kts"});
}

// 25 waypoints do not fit one page: the header repeats and the summary ends the last page.
TEST_F(PrintTool, ALongRouteTakesMorePagesWithTheHeaderRepeated) {
  std::string route = "ORIG";
  for (int i = 0; i < 12; ++i) route += " NRTH ORIG";
  const std::string pdf = dir_.File("long.pdf");
  ASSERT_EQ(Plan({"C172", "120", route, "", "", false}, nav_path_, pdf).exit_code, 0);
  const int pages = PdfPages(pdf);
  EXPECT_GE(pages, 2);
  for (int page = 1; page <= pages; ++page) {
    const std::string text = PdfText(pdf, page, page);
    ExpectAll(text, {"Navigation Log", "Actual fuel",
                     "Page " + std::to_string(page) + " of " + std::to_string(pages)});
    const bool last = page == pages;
    // 24 legs of 30 minutes: 12 hours, 108 gallons at 9 per hour.
    const bool summary =
        Squeezed(text).find("Total time: 12:00:00 Fuel: 108.0") != std::string::npos;
    EXPECT_EQ(summary, last) << page;
  }
}

TEST_F(PrintTool, AFailedWriteKeepsTheOldFileAndExitsNonZero) {
  const std::string pdf = dir_.File("keep.pdf");
  ASSERT_TRUE(WriteFileAtomic(pdf, std::string("old")).ok);
  // A folder that cannot exist: a plain file stands in its place.
  const std::string missing = dir_.File("keep.pdf/sheet.pdf");
  EXPECT_NE(Wb("Aircraft=N123A\r\nPilot seat=170.0\r\n", missing).exit_code, 0);
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_NE(Plan({"C172", "120", "ORIG NRTH", "", "", false}, nav_path_, missing).exit_code, 0);
  const FileBytes kept = ReadWholeFile(pdf);
  ASSERT_TRUE(kept.ok);
  EXPECT_EQ(std::string(kept.bytes.begin(), kept.bytes.end()), "old");
}

// The tool writes the PDF, or (built without the user interface) says that it cannot and fails
// without writing anything.
TEST(PrintToolBuild, PdfIsWrittenOrRefusedWithAMessage) {
  const ProbeRun probe = ProbePdf();
#ifdef NIMBREL_TOOL_PRINTS
  EXPECT_TRUE(probe.pdf_written) << probe.run.output;  // the printing module was built beside it
#endif
  if (probe.pdf_written) {
    EXPECT_EQ(probe.run.exit_code, 0) << probe.run.output;
    EXPECT_EQ(probe.run.output.find(kCannotPrint), std::string::npos) << probe.run.output;
  } else {
    EXPECT_NE(probe.run.exit_code, 0);
    EXPECT_NE(probe.run.output.find(kCannotPrint), std::string::npos) << probe.run.output;
  }
}

// A tool without its printing module beside it (or in ../lib/nimbrel) says why it cannot print,
// fails and writes nothing; its other commands still work.
TEST(PrintToolBuild, WithoutTheModuleThePdfIsRefusedWithTheReason) {
  TempFolder dir;
  const std::string tool = dir.File("nimbrel-tool");
  std::filesystem::copy_file(NIMBREL_TOOL_PATH, tool);
  const std::string db = dir.File("aircraft.db");
  ASSERT_TRUE(SaveAircraftDb(db, MakeSampleDatabase()).ok);
  const std::string loading = dir.File("l.wb");
  ASSERT_TRUE(WriteFileAtomic(loading, std::string("Aircraft=N123A\r\n")).ok);
  const std::string pdf = dir.File("x.pdf");
  const std::string output =
      CommandOutput(Q(tool) + " wb --db " + Q(db) + " --loading " + Q(loading) + " --pdf " +
                    Q(pdf) + " 2>&1; echo \"exit=$?\"");
  EXPECT_NE(output.find("cannot write PDF files: the printing module nimbrel-pdf.so is not "
                        "installed"),
            std::string::npos)
      << output;
  EXPECT_EQ(output.find("exit=0"), std::string::npos) << output;
  EXPECT_FALSE(std::filesystem::exists(pdf));
  EXPECT_NE(CommandOutput(Q(tool) + " wb --db " + Q(db) + " --loading " + Q(loading))
                .find("Zero fuel"),
            std::string::npos);
}
