// A company's own templates through PEDIDOPDF_TEMPLATES, printed end to end and read back; a
// damaged one is an error of the run that leaves an earlier document alone.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <functional>

#include "ToolWithEnvironment.h"

namespace pedido {
namespace {

using namespace pedido::testing;

// Passes through runToolWith, so any PEDIDOPDF_TEMPLATES in the caller's environment is unset
// first and only `folder` is seen by the tool.
ToolRun runWithTemplates(const ScratchDir& dir, const fs::path& folder,
                         const std::vector<std::string>& args) {
  return runToolWith(dir, {"PEDIDOPDF_TEMPLATES=" + folder.string()}, args);
}

// Runs the executable directly with --print-template and returns its standard output as the
// template text; a non-zero exit is reported, but the test goes on with whatever was printed.
std::string builtInTemplate(const std::string& name) {
  const CommandResult r =
      runCommand(quoted(PEDIDOPDF_BINARY_DIR "/pedidopdf") + " --print-template " + name);
  EXPECT_EQ(r.status, 0);
  return r.out;
}

// The search resumes after the inserted text, so a replacement that contains `from` is not scanned
// again: replacing "a" by "aa" in "a" gives "aa" and stops.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Arguments of one print of supplier 000123; `how` is "-numero" or "-fecha" and `value` its number
// or date.
std::vector<std::string> print(const char* how, const char* value, const fs::path& pdf) {
  return {"-tipodoc", "PEDIDOS", "-proveedor", "000123", how, value, "-filename", pdf.string()};
}

TEST(TemplateFolderTest, ChangedCompanyLinePrintsEndToEnd) {
  ScratchDir dir("pedidopdf-templates");
  const fs::path folder = dir / "templates";
  fs::create_directories(folder);
  const std::string stored = builtInTemplate("rpPedido");
  // Without the company line the counts compared below would both be zero and pass without testing
  // anything.
  ASSERT_NE(stored.find("CORVANTE, S.L."), std::string::npos);

  // The printed template unchanged prints what the built-in one prints.
  writeFile(folder / "rpPedido.xml", stored);
  ToolRun r = runWithTemplates(dir, folder, print("-numero", "4711", dir / "same.pdf"));
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  const std::string builtInText = readBack(dir / "same.pdf").text;
  // An empty environment list means no template folder, so this is the built-in output to compare
  // against.
  EXPECT_EQ(runToolWith(dir, {}, print("-numero", "4711", dir / "plain.pdf")).status, 0);
  EXPECT_EQ(readBack(dir / "plain.pdf").text, builtInText);

  writeFile(folder / "rpPedido.xml", replaceAll(stored, "CORVANTE, S.L.", "TALLERES OTERO, S.A."));
  r = runWithTemplates(dir, folder, print("-numero", "4711", dir / "number.pdf"));
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  // A replaced template that loads cleanly prints nothing on either stream.
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  const std::string text = readBack(dir / "number.pdf").text;
  // Equal counts show that every occurrence was replaced, not only the first.
  EXPECT_EQ(countOf(text, "TALLERES OTERO, S.A."), countOf(builtInText, "CORVANTE, S.L."));
  EXPECT_EQ(text.find("CORVANTE"), std::string::npos);
  // The built-in script still runs: the line counter of the totals line.
  EXPECT_NE(text.find("Total productos solicitados: "), std::string::npos);
  // Nothing else changed; the centred company lines only moved.
  EXPECT_EQ(squeezedLines(replaceAll(text, "TALLERES OTERO, S.A.", "CORVANTE, S.L.")),
            squeezedLines(builtInText));

  // No rpPedidoFecha.xml there: printing by date keeps the built-in template.
  r = runWithTemplates(dir, folder, print("-fecha", "2024-05-07", dir / "date.pdf"));
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(readBack(dir / "date.pdf").text.find("CORVANTE, S.L."), std::string::npos);
}

TEST(TemplateFolderTest, DamagedTemplateIsAnErrorOfTheRunAndWritesNothing) {
  // Read once, outside the loop; the "cut short" lambda captures it by reference, and it outlives
  // `cases`.
  const std::string stored = builtInTemplate("rpPedido");
  const struct {
    const char* what;
    std::function<void(const fs::path& file)> damage;
    // A substring that must appear in standard error; the ones ending in ": " only pin down which
    // file is named.
    std::string named;  // what the error line names
  } cases[] = {
      {"cut short", [&](const fs::path& f) { writeFile(f, stored.substr(0, stored.size() / 2)); },
       "rpPedido.xml\": "},
      {"no template", [](const fs::path& f) { writeFile(f, "<html><body/></html>"); },
       "rpPedido.xml\": Stored report must start with <TrpReport>"},
      {"not XML", [](const fs::path& f) { writeFile(f, std::string("\0\xff\x01", 3)); },
       "rpPedido.xml\": "},
      {"a folder", [](const fs::path& f) { fs::create_directories(f / "sub"); },
       "rpPedido.xml\" is not a regular file"},
      // Opening a pipe would wait for a writer forever.
      {"a pipe", [](const fs::path& f) { mkfifo(f.c_str(), 0644); },
       "rpPedido.xml\" is not a regular file"},
      {"folder missing", [](const fs::path& f) { fs::remove_all(f.parent_path()); },
       "(PEDIDOPDF_TEMPLATES) not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case reuses the same path, but the previous ScratchDir has removed it, and this
    // constructor clears it again, so no damage carries over.
    ScratchDir dir("pedidopdf-templates");
    const fs::path folder = dir / "templates";
    fs::create_directories(folder);
    // "a folder" makes rpPedido.xml a directory, and "folder missing" removes the templates folder
    // itself through the parent path.
    c.damage(folder / "rpPedido.xml");
    const fs::path pdf = dir / "order.pdf";
    writeFile(pdf, "the document of yesterday");

    const ToolRun r = runWithTemplates(dir, folder, print("-numero", "4711", pdf));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // rfind at position 0 is a starts-with test: the error header must open standard error.
    EXPECT_EQ(r.err.rfind("Error\nThe following error(s) have occured:\n", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    EXPECT_EQ(readFile(pdf), "the document of yesterday");
  }
}

}  // namespace
}  // namespace pedido
