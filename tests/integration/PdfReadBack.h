// Helpers of the end-to-end tests: run a command, run the tool, and read a PDF back with
// qpdf and poppler's tools.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace pedido::testing {

namespace fs = std::filesystem;

struct CommandResult {
  int status = -1;
  std::string out;
};

inline std::string quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Standard output and exit status of a shell command; standard error is left alone.
inline CommandResult runCommand(const std::string& command) {
  CommandResult r;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return r;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.out.append(buffer, n);
  const int raw = pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

inline std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline size_t countOf(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A scratch folder per test process.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& name)
      : path_(fs::temp_directory_path() / (name + "-" + std::to_string(getpid()))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~ScratchDir() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

// The real executable with these arguments; `shellPrefix` comes first on its command line
// (to set a limit, say).
inline ToolRun runTool(const ScratchDir& dir, const std::vector<std::string>& args,
                       const std::string& shellPrefix = "") {
  std::string command = shellPrefix + quoted(PEDIDOPDF_BINARY_DIR "/pedidopdf");
  for (const std::string& a : args) command += " " + quoted(a);
  command += " 2>" + quoted((dir / "stderr").string());
  const CommandResult r = runCommand(command);
  return {r.status, r.out, readFile(dir / "stderr")};
}

// What the tools read back from a PDF.
struct PdfReadBack {
  int pages = 0;
  std::string info;                    // pdfinfo
  std::string fonts;                   // pdffonts
  std::vector<std::string> pageTexts;  // pdftotext -layout, one entry per page
  std::string text;                    // all pages
};

// Reads the file back and checks what every document of the tool must be: a sound PDF 1.7
// of A4 pages whose fonts are all embedded.
inline PdfReadBack readBack(const fs::path& pdf) {
  PdfReadBack r;
  if (!fs::exists(pdf)) {
    ADD_FAILURE() << "no file " << pdf;
    return r;
  }
  const std::string file = quoted(pdf.string());
  const CommandResult check = runCommand("qpdf --check " + file + " 2>&1");
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_NE(check.out.find("No syntax or stream encoding errors found"), std::string::npos)
      << check.out;

  r.info = runCommand("pdfinfo " + file).out;
  std::map<std::string, std::string> info;
  std::istringstream infoLines(r.info);
  for (std::string line; std::getline(infoLines, line);) {
    const size_t colon = line.find(':');
    const size_t value = line.find_first_not_of(' ', colon + 1);
    if (colon != std::string::npos && value != std::string::npos)
      info[line.substr(0, colon)] = line.substr(value);
  }
  r.pages = info.count("Pages") ? std::stoi(info["Pages"]) : 0;
  EXPECT_EQ(info["PDF version"], "1.7") << r.info;
  EXPECT_EQ(info["Page size"], "595.5 x 842.25 pts (A4)") << r.info;

  r.fonts = runCommand("pdffonts " + file).out;
  std::istringstream fonts(r.fonts);
  std::string line;
  std::getline(fonts, line);
  std::getline(fonts, line);
  int count = 0;
  while (std::getline(fonts, line)) {
    ++count;
    // name type encoding emb sub uni object ID: every font a composite TrueType font,
    // embedded, with a Unicode map.
    EXPECT_NE(line.find("CID TrueType"), std::string::npos) << line;
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    if (words.size() < 5) {
      ADD_FAILURE() << line;
      continue;
    }
    EXPECT_EQ(words[words.size() - 5], "yes") << line;
    EXPECT_EQ(words[words.size() - 3], "yes") << line;
  }
  EXPECT_GT(count, 0) << r.fonts;

  r.text = runCommand("pdftotext -layout " + file + " -").out;
  std::string page;
  for (char c : r.text) {
    if (c == '\f') {
      r.pageTexts.push_back(page);
      page.clear();
    } else {
      page += c;
    }
  }
  EXPECT_EQ(r.pageTexts.size(), static_cast<size_t>(r.pages));
  return r;
}

// The text lines of a page, with the layout's runs of blanks squeezed to one.
inline std::vector<std::string> squeezedLines(const std::string& page) {
  std::vector<std::string> lines;
  std::istringstream in(page);
  for (std::string line; std::getline(in, line);) {
    std::string out;
    for (char c : line) {
      if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
      out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    if (!out.empty()) lines.push_back(out);
  }
  return lines;
}

// The order number in the header of each page, and the totals lines of the document.
inline std::pair<std::vector<std::string>, std::vector<std::string>> ordersAndTotals(
    const PdfReadBack& pdf) {
  std::vector<std::string> orders, totals;
  auto numberAfter = [](const std::string& text, size_t from) {
    return text.substr(from, text.find_first_not_of("0123456789", from) - from);
  };
  for (const std::string& page : pdf.pageTexts) {
    const std::string label = "Nº ALBARÁN ENTREGA: ";
    const size_t at = page.find(label);
    orders.push_back(at == std::string::npos ? "" : numberAfter(page, at + label.size()));
    const std::string total = "Total productos solicitados: ";
    for (size_t t = page.find(total); t != std::string::npos; t = page.find(total, t + 1))
      totals.push_back(numberAfter(page, t + total.size()));
  }
  return {orders, totals};
}

}  // namespace pedido::testing
