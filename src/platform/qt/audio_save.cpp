#include "platform/qt/audio_save.h"

#include <pthread.h>

#include <csignal>

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "audiofile/audio_file_writer.h"
#include "audiofile/caught_failure.h"
#include "morse/practice_mode.h"
#include "platform/qt/additions_help.h"
#include "platform/qt/qt_text.h"

namespace tambril::qt {
namespace {

constexpr int kProgressSteps = 1000;

QString whatIsSaved(int16_t mode) {
  switch (mode) {
    case morse::mode::kSentences: return QStringLiteral("文章受信の文を、開始と終了の信号とともに保存します。");
    case morse::mode::kRandomGroups:
      return QStringLiteral("ランダム語受信の文字列を、開始と終了の信号とともに保存します。");
    case morse::mode::kLetters:
      return QStringLiteral("文字の学習の文字列を、1 文字ごとの 0.8 秒の間とともに保存します。");
    case morse::mode::kSpeedTest: return QStringLiteral("速度テストの「PARIS」20語を欧文で保存します。");
    default: return {};
  }
}

// The filter of the save dialog, from the formats the writer knows.
QString formatFilter() {
  QStringList all, each;
  for (const audiofile::FormatName& f : audiofile::formatNames()) {
    const QString pattern = QStringLiteral("*.") + fromUtf8(f.extension);
    all << pattern;
    each << fromUtf8(f.description) + QStringLiteral(" (") + pattern + QStringLiteral(")");
  }
  return QStringLiteral("音声ファイル (") + all.join(' ') + QStringLiteral(");;") + each.join(QStringLiteral(";;"));
}

}  // namespace

AudioSaveDialog::AudioSaveDialog(const QString& whatIsSaved, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("音声で保存"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(whatIsSaved, this));
  auto* form = new QFormLayout;
  count_ = new QSpinBox(this);
  count_->setObjectName(QStringLiteral("count"));
  count_->setRange(1, kMostExportedTexts);
  count_->setValue(1);
  auto* countLabel = new QLabel(QStringLiteral("文の数(&N):"), this);
  countLabel->setBuddy(count_);
  form->addRow(countLabel, count_);
  fileName_ = new QLineEdit(this);
  fileName_->setObjectName(QStringLiteral("fileName"));
  auto* browse = new QPushButton(QStringLiteral("参照(&B)..."), this);
  connect(browse, &QPushButton::clicked, this, &AudioSaveDialog::browse);
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(fileName_);
  fileRow->addWidget(browse);
  auto* fileLabel = new QLabel(QStringLiteral("ファイル名(&F):"), this);
  fileLabel->setBuddy(fileName_);
  form->addRow(fileLabel, fileRow);
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
  QPushButton* saveButton = buttons->button(QDialogButtonBox::Save);
  saveButton->setText(QStringLiteral("保存(&S)"));
  saveButton->setEnabled(false);
  connect(fileName_, &QLineEdit::textChanged, saveButton,
          [saveButton](const QString& name) { saveButton->setEnabled(!name.trimmed().isEmpty()); });
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  buttons->addButton(additionsHelpButton(this, QStringLiteral("音声で保存")), QDialogButtonBox::HelpRole);
  layout->addWidget(buttons);
  fileName_->setFocus();
}

int AudioSaveDialog::count() const { return count_->value(); }

QString AudioSaveDialog::fileName() const {
  const QString name = fileName_->text().trimmed();
  // A name without an extension is a WAV file.
  return name.isEmpty() || !QFileInfo(name).suffix().isEmpty() ? name : name + QStringLiteral(".wav");
}

void AudioSaveDialog::browse() {
  const QString chosen =
      QFileDialog::getSaveFileName(this, QStringLiteral("音声で保存"), fileName_->text(), formatFilter());
  if (!chosen.isEmpty()) fileName_->setText(chosen);
}

AudioSaveMenu::AudioSaveMenu(QMainWindow& window, QAction& item, Practice practice)
    : QObject(&window), window_(window), practice_(std::move(practice)) {
  connect(&item, &QAction::triggered, this, &AudioSaveMenu::choose);
  poll_.setInterval(50);
  connect(&poll_, &QTimer::timeout, this, &AudioSaveMenu::poll);
}

AudioSaveMenu::~AudioSaveMenu() {
  cancel_ = true;
  if (worker_.joinable()) worker_.join();
}

void AudioSaveMenu::choose() {
  if (busy()) return tell(QStringLiteral("前の保存がまだ終わっていません。"));
  const PracticeExport what = practice_(0);
  if (!what.saveable)
    return tell(QStringLiteral("このモードには保存できる練習文がありません。") +
                QStringLiteral("文章受信、ランダム語受信、文字の学習または速度テストを選んでから保存してください。"));
  AudioSaveDialog dialog(whatIsSaved(what.practiceMode), &window_);
  if (dialog.exec() != QDialog::Accepted) return;
  if (!audiofile::formatOfName(dialog.fileName().toStdString()))
    return tell(QStringLiteral("ファイルの種類は名前の拡張子で選んでください: ") + formatFilter().section('(', 1, 1).chopped(1));
  // The practice as it stands now: the dialog's events may have changed the mode.
  save(practice_(dialog.count()), dialog.fileName());
}

void AudioSaveMenu::save(const PracticeExport& practice, const QString& path) {
  if (busy()) return;
  path_ = path;
  cancel_ = false;
  done_ = false;
  written_ = 0;
  total_ = 1;
  error_.clear();
  progress_ = new QProgressDialog(QStringLiteral("音声を保存しています..."), QStringLiteral("キャンセル"), 0,
                                  kProgressSteps, &window_);
  progress_->setObjectName(QStringLiteral("AudioSaveProgress"));
  progress_->setWindowTitle(QStringLiteral("音声で保存"));
  progress_->setWindowModality(Qt::NonModal);
  progress_->setAutoReset(false);
  progress_->setAutoClose(false);
  progress_->setMinimumDuration(0);
  progress_->setValue(0);
  connect(progress_, &QProgressDialog::canceled, this, [this] { cancel_ = true; });
  const std::string file = QFile::encodeName(path).toStdString();
  worker_ = std::thread([this, practice, file] {
    // A pipe whose reader has gone, or a file size limit, is a write error to tell, not a signal
    // that ends the program: both are sent to the thread that writes, and held here.
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGPIPE);
    sigaddset(&held, SIGXFSZ);
    pthread_sigmask(SIG_BLOCK, &held, nullptr);
    std::string failure;
    const bool ok = audiofile::runCatchingFailure([&] {
      audiofile::AudioFileWriter out;
      // Cancelled or failed (or thrown out of): the writer's destructor removes its temporary file.
      const bool saved = out.open(file, practice.settings.sampleRate) &&
                         renderPractice(
                             practice, [&](const int16_t* samples, size_t n) { return !cancel_ && out.write(samples, n); },
                             [&](size_t done, size_t total) {
                               written_ = done;
                               total_ = total;
                               return !cancel_.load();
                             }) &&
                         out.finish();
      if (!saved) failure = out.error();
      return saved;
    }, failure);
    if (!ok && !cancel_) error_ = failure;
    done_ = true;
  });
  poll_.start();
}

void AudioSaveMenu::poll() {
  if (progress_) progress_->setValue(static_cast<int>(kProgressSteps * written_ / std::max<size_t>(total_, 1)));
  if (!done_) return;
  poll_.stop();
  worker_.join();
  if (progress_) {
    progress_->hide();  // not left standing behind the box that tells the outcome
    progress_->deleteLater();
  }
  progress_ = nullptr;
  if (!error_.empty())
    tell(QStringLiteral("音声ファイルを保存できませんでした: ") + path_ + QStringLiteral("\n") + fromUtf8(error_));
}

void AudioSaveMenu::tell(const QString& problem) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("音声で保存"), problem, QMessageBox::Ok, &window_);
  box.setObjectName(QStringLiteral("AudioSaveProblem"));
  box.exec();
}

}  // namespace tambril::qt
