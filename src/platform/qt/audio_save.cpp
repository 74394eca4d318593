/*
 * Lets the user pick a practice, a count and a file, then renders the practice to that audio file
 * away from the GUI thread. The menu item's choose() builds the list, runs the dialog and hands
 * the resulting PracticeExport to save(), which starts the worker thread and a timer. From then on
 * the two threads share only atomics, plus an error text that the worker writes before it raises
 * done_. poll() moves the progress bar on each tick and, once done_ is set, joins the thread;
 * until that join busy() holds and no second save can start.
 */
#include "platform/qt/audio_save.h"

#include <pthread.h>

#include <csignal>

#include <QComboBox>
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
#include "app/practice_mode.h"
#include "audiofile/caught_failure.h"
#include "platform/qt/additions_help.h"
#include "platform/qt/qt_text.h"

namespace tambril::qt {
namespace {

// The full length of the progress bar; poll() scales the worker's done and total counts to it, so
// the bar does not depend on how much there is to save.
constexpr int kProgressSteps = 1000;

// A mode without a case here gets an empty text, which leaves the dialog's description blank.
QString whatIsSaved(Mode mode) {
  switch (mode) {
    case Mode::Sentences: return QStringLiteral("文章受信の文を、開始と終了の信号とともに保存します。");
    case Mode::RandomGroups:
      return QStringLiteral("ランダム語受信の文字列を、開始と終了の信号とともに保存します。");
    case Mode::Letters:
      return QStringLiteral("文字の学習の文字列を、1 文字ごとの 0.8 秒の間とともに保存します。");
    case Mode::SpeedTest: return QStringLiteral("速度テストの「PARIS」20語を欧文で保存します。");
    default: return {};
  }
}

// The further practices, in the order of MaterialPractice.
std::vector<SavedPractice> materialPractices() {
  // Only the number the dialog starts with; the user can change it. The QSO entry starts at 1
  // instead.
  constexpr int kItems = 20;
  return {{QStringLiteral("コールサイン練習"),
           QStringLiteral("コールサイン練習のコールを、今の速度で 1 つずつ、2 秒の間をおいて保存します。"), kItems},
          {QStringLiteral("単語と略語"),
           QStringLiteral("単語と略語の、前回選んだ一覧の語を 1 つずつ、2 秒の間をおいて保存します。"), kItems},
          {QStringLiteral("QSO文"), QStringLiteral("QSO文の、前回選んだ種類の交信を、2 秒の間をおいて保存します。"), 1},
          {QStringLiteral("ヘッドコピー"),
           QStringLiteral("ヘッドコピーの、前回選んだ素材の語を 1 つずつ、思い出す間をおいて保存します。"), kItems},
          {QStringLiteral("瞬時認識"),
           QStringLiteral("瞬時認識の文字を 1 つずつ、最初の制限時間 2 秒の間をおいて保存します。"), kItems}};
}

// The filter of the save dialog, from the formats the writer knows.
QString formatFilter() {
  // `all` becomes the first entry, which shows the files of every format together; `each` adds one
  // entry per format. Qt separates the entries with two semicolons.
  QStringList all, each;
  for (const audiofile::FormatName& f : audiofile::formatNames()) {
    const QString pattern = QStringLiteral("*.") + fromUtf8(f.extension);
    all << pattern;
    each << fromUtf8(f.description) + QStringLiteral(" (") + pattern + QStringLiteral(")");
  }
  return QStringLiteral("音声ファイル (") + all.join(' ') + QStringLiteral(");;") + each.join(QStringLiteral(";;"));
}

}  // namespace

// With a single unnamed practice no list is shown, practice() returns 0 and the count is labelled
// as a number of texts.
AudioSaveDialog::AudioSaveDialog(const QString& whatIsSaved, QWidget* parent)
    : AudioSaveDialog(std::vector<SavedPractice>{{{}, whatIsSaved, 1}}, parent) {}

// `practices` must not be empty: choose(0) below reads the first entry with at(), which throws if
// there is none.
AudioSaveDialog::AudioSaveDialog(const std::vector<SavedPractice>& practices, QWidget* parent)
    : QDialog(parent), practices_(practices) {
  setWindowTitle(QStringLiteral("音声で保存"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  if (practices_.size() > 1) {
    practice_ = new QComboBox(this);
    practice_->setObjectName(QStringLiteral("practice"));
    for (const SavedPractice& p : practices_)
      practice_->addItem(p.name.isEmpty() ? QStringLiteral("いまのモード") : p.name);
    auto* practiceLabel = new QLabel(QStringLiteral("練習(&K):"), this);
    practiceLabel->setBuddy(practice_);
    form->addRow(practiceLabel, practice_);
  }
  what_ = new QLabel(this);
  what_->setWordWrap(true);
  layout->addWidget(what_);
  count_ = new QSpinBox(this);
  count_->setObjectName(QStringLiteral("count"));
  count_->setRange(1, kMostExportedTexts);
  countLabel_ = new QLabel(this);
  countLabel_->setBuddy(count_);
  form->addRow(countLabel_, count_);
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
  // Fills the description, count label and count for the first practice, so it has to follow the
  // creation of those widgets. The list is connected only afterwards, because adding its first
  // item already changes the current index, at a time when the widgets do not exist yet.
  choose(0);
  if (practice_)
    connect(practice_, &QComboBox::currentIndexChanged, this, &AudioSaveDialog::choose);
  fileName_->setFocus();
}

// Switching practices replaces a count the user has already set with the one the new practice
// offers.
void AudioSaveDialog::choose(int practice) {
  const SavedPractice& p = practices_.at(static_cast<size_t>(practice));
  what_->setText(p.whatIsSaved);
  countLabel_->setText(p.name.isEmpty() ? QStringLiteral("文の数(&N):") : QStringLiteral("数(&N):"));
  count_->setValue(p.count);
}

int AudioSaveDialog::count() const { return count_->value(); }

int AudioSaveDialog::practice() const { return practice_ ? practice_->currentIndex() : 0; }

// "take" becomes "take.wav", while "take.flac" stays as typed. An empty name stays empty rather
// than turning into ".wav".
QString AudioSaveDialog::fileName() const {
  const QString name = fileName_->text().trimmed();
  // A name without an extension is a WAV file.
  return name.isEmpty() || !QFileInfo(name).suffix().isEmpty() ? name : name + QStringLiteral(".wav");
}

void AudioSaveDialog::browse() {
  // A dismissed file dialog returns an empty string, and the name typed before is kept.
  const QString chosen =
      QFileDialog::getSaveFileName(this, QStringLiteral("音声で保存"), fileName_->text(), formatFilter());
  if (!chosen.isEmpty()) fileName_->setText(chosen);
}

AudioSaveMenu::AudioSaveMenu(QMainWindow& window, QAction& item, Practice practice, Material material)
    : QObject(&window), window_(window), practice_(std::move(practice)), material_(std::move(material)) {
  connect(&item, &QAction::triggered, this, &AudioSaveMenu::choose);
  poll_.setInterval(50);
  connect(&poll_, &QTimer::timeout, this, &AudioSaveMenu::poll);
}

// The worker uses this object's members, so it must end before they go, and destroying a thread
// that is still joinable would terminate the program. The wait lasts until the worker next looks
// at cancel_.
AudioSaveMenu::~AudioSaveMenu() {
  cancel_ = true;
  if (worker_.joinable()) worker_.join();
}

void AudioSaveMenu::choose() {
  if (busy()) return tell(QStringLiteral("前の保存がまだ終わっていません。"));
  const QString noTexts = QStringLiteral("このモードには保存できる練習文がありません。") +
                         QStringLiteral("文章受信、ランダム語受信、文字の学習または速度テストを選んでから保存してください。");
  // Asked with a count of 0 just to learn whether the mode can be saved and which mode it is; the
  // texts themselves are requested after the dialog.
  const PracticeExport what = practice_(0);
  if (!what.saveable && !material_) return tell(noTexts);
  // The mode first where it has texts, then the further practices.
  std::vector<SavedPractice> practices;
  if (what.saveable) practices.push_back({{}, whatIsSaved(what.practiceMode), 1});
  // 1 when the current mode heads the list, otherwise 0. It turns a list index into a material
  // index: with the mode present, entry 3 is material 2, the QSO texts; without it, entry 3 is
  // material 3.
  const size_t firstMaterial = practices.size();
  if (material_)
    for (SavedPractice& p : materialPractices()) practices.push_back(std::move(p));
  AudioSaveDialog dialog(practices, &window_);
  if (dialog.exec() != QDialog::Accepted) return;
  if (!audiofile::formatOfName(dialog.fileName().toStdString()))
    return tell(QStringLiteral("ファイルの種類は名前の拡張子で選んでください: ") + formatFilter().section('(', 1, 1).chopped(1));
  const auto chosen = static_cast<size_t>(dialog.practice());
  // The practice as it stands now: the dialog's events may have changed the mode.
  const PracticeExport practice = chosen < firstMaterial ? practice_(dialog.count())
                                                         : material_(static_cast<int>(chosen - firstMaterial), dialog.count());
  if (!practice.saveable) return tell(practice.problem.empty() ? noTexts : fromSjis(practice.problem));
  save(practice, dialog.fileName());
}

void AudioSaveMenu::save(const PracticeExport& practice, const QString& path) {
  // save() can be called without choose(), so it checks for itself: assigning to worker_ while it
  // is joinable would terminate the program.
  if (busy()) return;
  path_ = path;
  // The shared state is reset before the thread starts. A cancel_ left over from an earlier save
  // would stop the new one at its first block of samples.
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
  // Reaching the last step must not reset or close the bar, as the file still has to be finished
  // then; poll() takes it down when the worker is done.
  progress_->setAutoReset(false);
  progress_->setAutoClose(false);
  progress_->setMinimumDuration(0);
  progress_->setValue(0);
  connect(progress_, &QProgressDialog::canceled, this, [this] { cancel_ = true; });
  const std::string file = QFile::encodeName(path).toStdString();
  // The practice and file name are captured by value, since save() returns while the worker is
  // still running and the caller's objects may be gone by then.
  worker_ = std::thread([this, practice, file] {
    // A pipe whose reader has gone, or a file size limit, is a write error to tell, not a signal
    // that ends the program: both are sent to the thread that writes, and held here.
    sigset_t held;
    // The mask applies to this thread alone. With the signals blocked, the failing write returns
    // an error, which takes the ordinary failure path.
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
                               // Called as rendering advances; returning false asks it to stop, as
                               // the sample callback above does when a write fails or the user
                               // cancels.
                               written_ = done;
                               total_ = total;
                               return !cancel_.load();
                             }) &&
                         out.finish();
      if (!saved) failure = out.error();
      return saved;
    }, failure);
    // A cancelled save leaves error_ empty, so poll() closes it without a message.
    if (!ok && !cancel_) error_ = failure;
    // Set last: once poll() sees it, error_ is complete and can be read without a lock.
    done_ = true;
  });
  poll_.start();
}

void AudioSaveMenu::poll() {
  // Integer arithmetic: 3 done of 8 gives 1000 * 3 / 8 = 375. The lower bound of 1 keeps an empty
  // total from dividing by zero.
  if (progress_) progress_->setValue(static_cast<int>(kProgressSteps * written_ / std::max<size_t>(total_, 1)));
  if (!done_) return;
  poll_.stop();
  // Returns almost at once, as the worker has nothing left to do after done_. It also makes busy()
  // false, which allows the next save.
  worker_.join();
  if (progress_) {
    progress_->hide();  // not left standing behind the box that tells the outcome
    progress_->deleteLater();
  }
  progress_ = nullptr;
  // Told last, because the box runs its own event loop: by now the timer is stopped, the thread
  // joined and progress_ cleared, so events handled meanwhile find no half-ended save.
  if (!error_.empty())
    tell(QStringLiteral("音声ファイルを保存できませんでした: ") + path_ + QStringLiteral("\n") + fromUtf8(error_));
}

void AudioSaveMenu::tell(const QString& problem) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("音声で保存"), problem, QMessageBox::Ok, &window_);
  box.setObjectName(QStringLiteral("AudioSaveProblem"));
  box.exec();
}

}  // namespace tambril::qt
