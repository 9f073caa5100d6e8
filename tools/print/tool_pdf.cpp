/*
 * Finds the printing module on disk, loads it with dlopen and forwards the saves to it. The
 * constructor does the whole set-up: it locates the file, resolves the entry points, compares
 * builds and only then starts the Qt Gui application. When the module cannot be found, loaded or
 * matched, the save pointers stay null and gui_->error holds the reason, which each save returns
 * as a failed Status.
 */
#include "tools/print/tool_pdf.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>

#include "tools/print/pdf_module_api.h"

namespace {

// The folder of the running program, from the kernel (never from the environment).
std::string ProgramFolder() {
  // On an error the result is empty and the constructor tries no candidate, since "" +
  // "/nimbrel-pdf.so" would name a file in the root folder.
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? "" : self.parent_path().string();
}

template <typename Fn>
Fn Entry(void* handle, const char* name) {
  // dlsym gives null for a name the module does not export. The cast checks nothing, so Fn must be
  // the type declared beside that name in pdf_module_api.h.
  return reinterpret_cast<Fn>(dlsym(handle, name));
}

}  // namespace

struct PdfPrinting::Gui {
  PdfModuleCloseFn close = nullptr;
  PdfModuleLoadSheetFn load_sheet = nullptr;
  PdfModuleNavLogFn nav_log = nullptr;
  void* app = nullptr;
  std::string error;  // why nothing can be printed
};

PdfPrinting::PdfPrinting() : gui_(std::make_unique<Gui>()) {
  const std::string folder = ProgramFolder();
  // Beside the program in the build folder; in <prefix>/lib/nimbrel once installed.
  const std::string candidates[] = {folder + "/" + kPdfModuleFile,
                                    folder + "/../lib/nimbrel/" + kPdfModuleFile};
  void* handle = nullptr;
  std::string tried;
  for (const std::string& path : candidates) {
    if (folder.empty() || access(path.c_str(), R_OK) != 0) continue;
    handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle) break;
    // Read at once, before another dl call replaces the text. A candidate skipped above leaves
    // tried empty, which selects the "not installed" message below.
    tried = dlerror();
  }
  if (!handle) {
    gui_->error = "cannot write PDF files: the printing module " + std::string(kPdfModuleFile) +
                  (tried.empty() ? " is not installed (this nimbrel-tool may have been built "
                                   "without the user interface)"
                                 : " cannot be loaded: " + tried);
    return;
  }
  // The module is never unloaded: Qt does not support being unloaded while the process runs.
  const auto build = Entry<PdfModuleBuildFn>(handle, kPdfModuleBuildSymbol);
  const auto open = Entry<PdfModuleOpenFn>(handle, kPdfModuleOpenSymbol);
  gui_->close = Entry<PdfModuleCloseFn>(handle, kPdfModuleCloseSymbol);
  gui_->load_sheet = Entry<PdfModuleLoadSheetFn>(handle, kPdfModuleLoadSheetSymbol);
  gui_->nav_log = Entry<PdfModuleNavLogFn>(handle, kPdfModuleNavLogSymbol);
  // The null tests come first, so build is called only when it was found. The last test compares
  // texts, not pointers, because one side is a std::string.
  if (!build || !open || !gui_->close || !gui_->load_sheet || !gui_->nav_log ||
      build() != PdfModuleBuild()) {
    gui_->load_sheet = nullptr;
    gui_->nav_log = nullptr;
    gui_->error = "cannot write PDF files: the printing module " + std::string(kPdfModuleFile) +
                  " is of another build of Nimbrel";
    return;
  }
  gui_->app = open();
}

PdfPrinting::~PdfPrinting() {
  if (gui_->close) gui_->close(gui_->app);
}

Status PdfPrinting::SaveLoadSheet(const std::string& path, const LoadSheetPage& page,
                                  const AircraftType& type, int32_t graph_options) {
  if (!gui_->load_sheet) return Status::Fail(gui_->error);
  const std::string reason = gui_->load_sheet(path, page, type, graph_options);
  return reason.empty() ? Status::Ok() : Status::Fail(reason);
}

Status PdfPrinting::SaveNavLog(const std::string& path, const NavLogPage& page) {
  if (!gui_->nav_log) return Status::Fail(gui_->error);
  const std::string reason = gui_->nav_log(path, page);
  return reason.empty() ? Status::Ok() : Status::Fail(reason);
}
