#pragma once

class QLabel;
class QString;
class QWidget;

// Fills a page that has nothing else to show yet with its title, centred.
QLabel* showPageTitle(QWidget* page, const QString& title);
