/*
 * Lays out a label over a read-only table and fills both from a record read beforehand. The
 * constructor builds the empty widgets once; fill can then be called again for another code or
 * newer data, replacing the text, the row count and the cells.
 */
#include "platform/qt/koch_history_view.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "morse/koch.h"
#include "morse/language.h"
#include "text/kana.h"

namespace tambril::qt {

KochHistoryView::KochHistoryView(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  // Created without a parent; adding it to the layout makes this page its owner, as with the table
  // below.
  level_ = new QLabel;
  level_->setObjectName(QStringLiteral("KochLevelShown"));
  level_->setWordWrap(true);
  layout->addWidget(level_);
  sessions_ = new QTableWidget(0, 4);
  sessions_->setObjectName(QStringLiteral("KochHistoryTable"));
  sessions_->setHorizontalHeaderLabels(
      {QStringLiteral("日時"), QStringLiteral("レベル"), QStringLiteral("正解率 (%)"), QStringLiteral("合格")});
  sessions_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sessions_->verticalHeader()->hide();
  sessions_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  layout->addWidget(sessions_, 1);
}

void KochHistoryView::fill(const Record& record, morse::Language code) {
  const auto& sessions = record.sessions;
  const std::optional<int> kept = record.level;
  // The order with prosigns holds the one without: a level past it shows what the course gave.
  const std::string_view order = morse::kochOrder(code, true);
  // Without a stored level the first one is shown, and a level beyond the order is lowered to its
  // length. This keeps the substr below in range; clamp itself needs an order at least
  // kKochFirstLevel long.
  const int level = std::clamp(kept.value_or(morse::kKochFirstLevel), morse::kKochFirstLevel, static_cast<int>(order.size()));
  level_->setText(QStringLiteral("レベル %1 文字    覚えた文字: %2%3")
                      .arg(level)
                      .arg(QString::fromStdString(text::joinedKanaText(order.substr(0, static_cast<size_t>(level)))))
                      .arg(sessions.empty() ? QStringLiteral("\nまだ Koch法で練習していません。") : QString()));
  sessions_->setRowCount(static_cast<int>(sessions.size()));
  for (size_t i = 0; i < sessions.size(); ++i) {
    // Sessions arrive oldest first and are read backwards: of three, row 0 shows index 2 and row 2
    // shows index 0.
    const progress::KochSession& s = sessions[sessions.size() - 1 - i];
    const QStringList cells = {
        QDateTime::fromSecsSinceEpoch(s.time).toString(QStringLiteral("yyyy-MM-dd HH:mm")), QString::number(s.level),
        QString::number(s.percent), s.passed ? QStringLiteral("○") : QStringLiteral("×")};
    for (int col = 0; col < cells.size(); ++col) {
      auto* item = new QTableWidgetItem(cells[col]);
      item->setTextAlignment(Qt::AlignCenter);
      // The table takes ownership of the item and deletes the one it replaces, so refilling does
      // not leak.
      sessions_->setItem(static_cast<int>(i), col, item);
    }
  }
}

}  // namespace tambril::qt
