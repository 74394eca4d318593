// Printing through the Print dialog's seam into a PDF file, read back with pdftotext.

#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <csignal>
#include <optional>

#include "app/errors.h"

#include "platform/qt/printing.h"
#include "qt_test_support.h"
#include "text/sjis.h"

namespace tambril::qt::testing {
namespace {

QString run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return "<" + program + " failed>";
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The words of the PDF with the top of their boxes, in reading order.
struct Word {
  QString text;
  double yMin;
};
std::vector<Word> wordsOf(const QString& pdf) {
  const QString html = run("pdftotext", {"-bbox", pdf, "-"});
  static const QRegularExpression word(R"re(<word xMin="[^"]+" yMin="([^"]+)"[^>]*>([^<]*)</word>)re");
  std::vector<Word> words;
  for (const QRegularExpressionMatch& m : word.globalMatch(html)) words.push_back({m.captured(2), m.captured(1).toDouble()});
  return words;
}

class PrintingTest : public HostTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    pdf = dir.filePath("out.pdf");
    host.setPrinterChooser([this] {
      ++dialogs;
      if (cancel) return std::unique_ptr<QPrinter>();
      auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
      printer->setOutputFormat(QPrinter::PdfFormat);
      printer->setOutputFileName(pdf);
      return printer;
    });
  }
  const FontChoice gothic{"ＭＳ ゴシック", 11};
  QTemporaryDir dir;
  QString pdf;
  int dialogs = 0;
  bool cancel = false;
};

TEST_F(PrintingTest, LinesComeBackInOrderJapaneseIncluded) {
  const std::vector<std::string> lines{text::sjis("DADORA.DAT 26/12/22 09:05:07"), "", text::sjis(" 0:ABCDEFG"),
                                       text::sjis(" 100:ｱｲｳｴｵ"), text::sjis(" 101:日本語の文")};
  ASSERT_EQ(PrintResult::Printed, host.print("DADORA_dat", gothic, lines).outcome);
  EXPECT_EQ(dialogs, 1);
  const QString text = run("pdftotext", {"-layout", pdf, "-"});
  const QStringList got = text.split('\n');
  ASSERT_GE(got.size(), 5);
  EXPECT_EQ(got[0].trimmed(), "DADORA.DAT 26/12/22 09:05:07");
  EXPECT_EQ(got[1].trimmed(), "");
  EXPECT_EQ(got[2].trimmed(), "0:ABCDEFG");
  EXPECT_EQ(got[3].trimmed(), "100:ｱｲｳｴｵ");
  EXPECT_EQ(got[4].trimmed(), "101:日本語の文");
  EXPECT_TRUE(run("pdfinfo", {pdf}).contains(QRegularExpression("Title:\\s+DADORA_dat")));
  EXPECT_TRUE(run("pdffonts", {pdf}).contains("IPAGothic"));  // standing in for ＭＳ ゴシック
}

// One line height apart: an empty line takes its place like any other.
TEST_F(PrintingTest, LinesAreOneLineHeightApartFromTheTopLeft) {
  ASSERT_EQ(PrintResult::Printed, host.print("d", gothic, {"L1", "L2", "", "L4"}).outcome);
  const std::vector<Word> words = wordsOf(pdf);
  ASSERT_EQ(words.size(), 3u);
  const double step = words[1].yMin - words[0].yMin;
  EXPECT_GT(step, 11.0);  // points: at least the font size
  EXPECT_LT(step, 11.0 * 1.6);
  EXPECT_NEAR(words[2].yMin - words[1].yMin, 2 * step, 0.5);
  // The first line at the top of the printable area (the printer's default margins).
  EXPECT_LT(words[0].yMin, 40.0);
}

TEST_F(PrintingTest, FullPagesGoOnToTheNext) {
  std::vector<std::string> lines;
  for (int i = 0; i < 150; ++i) lines.push_back("LINE" + std::to_string(i));
  ASSERT_EQ(PrintResult::Printed, host.print("d", gothic, lines).outcome);
  const QRegularExpressionMatch pages = QRegularExpression("Pages:\\s+(\\d+)").match(run("pdfinfo", {pdf}));
  ASSERT_TRUE(pages.hasMatch());
  EXPECT_GE(pages.captured(1).toInt(), 2);
  const std::vector<Word> words = wordsOf(pdf);
  ASSERT_EQ(words.size(), lines.size());
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(words[i].text.toStdString(), lines[i]);
}

// Files beyond this many bytes cannot be written, as on a full disk (EFBIG instead of SIGXFSZ).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &previous_);
    previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousSignal_);
  }

 private:
  rlimit previous_{};
  void (*previousSignal_)(int);
};

// The document is written whole or the print fails, saying where; a file that was there stays.
TEST_F(PrintingTest, APrintThatCannotBeWrittenWholeFailsAndKeepsTheOldFile) {
  struct Case {
    const char* what;
    QString path;
    rlim_t limit = RLIM_INFINITY;
  };
  const QString old = "the old listing";
  const Case cases[] = {
      {"a device that is full", "/dev/full"},
      {"a disk that fills up", dir.filePath("full.pdf"), 1000},
      {"a folder that does not exist", dir.filePath("missing/out.pdf")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pdf = c.path;
    if (c.path.endsWith("full.pdf")) {
      QFile file(c.path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(old.toUtf8());
    }
    std::optional<FileSizeLimit> limit;
    if (c.limit != RLIM_INFINITY) limit.emplace(c.limit);
    const PrintResult printed = host.print("d", gothic, {"LINE 1", "LINE 2"});
    EXPECT_EQ(printed.outcome, PrintResult::Failed);
    EXPECT_TRUE(printed.reason.starts_with(c.path.toStdString() + ": ")) << printed.reason;
    limit.reset();
    if (c.path.endsWith("full.pdf")) {
      QFile file(c.path);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      EXPECT_EQ(QString::fromUtf8(file.readAll()), old);
      EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"full.pdf"});  // nothing left over
    }
  }
}

// Root printing into a shared folder where another user made the file's name a link to a file
// of root's: the link is not followed, and the print says why.
TEST_F(PrintingTest, ALinkAnotherUserPlantedIsNotFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "planting another user's link needs root";
  const QString secret = dir.filePath("secret");
  {
    QFile file(secret);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("SECRET");
  }
  pdf = dir.filePath("out.pdf");
  ASSERT_TRUE(QFile::link(secret, pdf));
  ASSERT_EQ(lchown(QFile::encodeName(pdf).constData(), 4242, 4242), 0);
  const PrintResult printed = host.print("d", gothic, {"LINE 1"});
  EXPECT_EQ(printed.outcome, PrintResult::Failed);
  EXPECT_NE(printed.reason.find("belongs to another user"), std::string::npos) << printed.reason;
  QFile file(secret);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "SECRET");
  EXPECT_EQ(QFileInfo(pdf).symLinkTarget(), secret);
}

TEST_F(PrintingTest, ACancelledDialogPrintsNothing) {
  cancel = true;
  EXPECT_EQ(host.print("d", gothic, {"x"}).outcome, PrintResult::Cancelled);
  EXPECT_EQ(dialogs, 1);
  EXPECT_FALSE(QFile::exists(pdf));
}

}  // namespace
}  // namespace tambril::qt::testing
