#pragma once
// Windows of the additions on a small or highly scaled screen (1024 x 768 at scale 1.5 leaves
// 683 x 512 logical pixels): they open no larger than the screen's free area, and what they
// hold scrolls instead of running off the screen.

#include <QScrollArea>
#include <QSize>
#include <QWidget>

namespace tambril::qt {

// `wanted`, cut to the free area of the screen `window` is on, less room for a frame.
QSize roomFor(const QWidget& window, QSize wanted);

// A frameless scroll area around `page` that asks for the page's whole size; `window` then
// opens at roomFor(its size hint).
QScrollArea* scrolledPage(QWidget* page);

// Resizes `window` to its size hint, or less where the screen has less room.
void openWithinScreen(QWidget& window);

}  // namespace tambril::qt
