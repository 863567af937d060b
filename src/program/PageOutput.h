// What printing and export take from each page of a main window: the page's document, built
// for output only from what the page shows, and the reports page's CSV text.
#pragma once

#include "mainwindow/MainWindow.h"

namespace Program {

MainWindow::PageDocument PageDocumentOf(MainWindow& window);
void InstallPageOutputs();

}  // namespace Program
