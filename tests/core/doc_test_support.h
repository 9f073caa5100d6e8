/*
 * Splits the setup in two: the constructor lays out folders and samples on disk, and Open() starts
 * a document on them, so a test can place or change data files in between. Each call to Open()
 * builds a new document from the same store and paths.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/aircraft/aircraft_db_file.h"
#include "core/app/nimbrel_doc.h"
#include "core/base/settings_store.h"
#include "temp_folder.h"

// A document over a temporary data folder, with the shipped samples beside a stand-in program,
// started as the program starts it.
struct DocFixture {
  TempFolder root;
  MemorySettingsStore store;
  DataPaths paths;

  DocFixture() {
    paths.data_folder = root.File("data/");
    paths.program_folder = root.File("program/");
    // Only the path is set; no file is created there, so the default airport file is missing
    // unless a test writes one.
    paths.default_airport_file = root.File("usa.nav");
    std::filesystem::create_directories(paths.program_folder);
    std::filesystem::copy_file(NIMBREL_SAMPLE_NAV, paths.program_folder + "sample.nav");
    std::filesystem::copy_file(NIMBREL_SAMPLE_CHECKLISTS, paths.program_folder + "checklist.db");
  }
  std::unique_ptr<CNimbrelDoc> Open() {
    auto doc = std::make_unique<CNimbrelDoc>(store, AppSettings{}, paths);
    // A failed start is recorded but does not stop the test, and the document is returned either
    // way.
    EXPECT_TRUE(doc->OnNewDocument());
    return doc;
  }
  std::string DataDb() const { return AircraftDbPath(paths.data_folder); }
  std::string FlightFile() const { return paths.data_folder + "flight.txt"; }
};
