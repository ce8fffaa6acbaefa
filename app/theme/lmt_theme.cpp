/*
 * Gives the application its look in two layers, a palette for colour roles and a style sheet for
 * the listed widget classes, and restyles single labels as titles.
 */
#include "lmt_theme.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace lmt_theme {

namespace {

// Colours and sizes are written out here, so a change to primary or buttonSize in the header must
// be repeated by hand. Equal minimum and maximum sizes fix the button's content at 100 by 30.
const char* const kStyleSheet = R"(
QPushButton {
    background: #cecece; color: black; border: none; border-radius: 4px;
    min-width: 100px; max-width: 100px; min-height: 30px; max-height: 30px; font-size: 12px;
}
QPushButton:disabled { color: rgba(0, 0, 0, 97); }
QPushButton:pressed { background: #b8b8b8; }
QLineEdit, QComboBox, QSpinBox, QDoubleSpinBox {
    border: 1px solid grey; border-radius: 4px; padding: 10px; font-size: 12px;
}
QLineEdit:focus, QComboBox:focus { border: 1px solid #1e64dc; }
QCheckBox::indicator:checked { background: rgba(206, 206, 206, 128); }
QLabel { color: rgba(0, 0, 0, 222); font-size: 12px; }
)";

} // namespace

void install(QApplication& app) {
    // Starting from the current palette keeps the roles not set below.
    QPalette palette = app.palette();
    palette.setColor(QPalette::Window, pageBackground);
    palette.setColor(QPalette::Base, pageBackground);
    palette.setColor(QPalette::Button, primary);
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::WindowText, text);
    app.setPalette(palette);
    app.setStyleSheet(QString::fromLatin1(kStyleSheet));
}

void styleAsDialogTitle(QWidget& label) {
    // Replaces any style sheet the label already had.
    label.setStyleSheet(
        QStringLiteral("color: rgba(0, 0, 0, 222); font-size: 12px; font-weight: 700;"));
}

} // namespace lmt_theme
