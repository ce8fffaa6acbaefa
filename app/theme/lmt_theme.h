#pragma once

#include <QColor>
#include <QSize>

class QApplication;
class QWidget;

// The program's one look: light grey bars and buttons, black text, white pages.
namespace lmt_theme {

inline const QColor primary{0xCE, 0xCE, 0xCE};
inline const QColor pageBackground{Qt::white};
inline const QColor text{0, 0, 0, 222}; // black at 87 %
constexpr QSize buttonSize{100, 30};
constexpr int buttonTextSize = 12;
constexpr int fieldLabelSize = 10;
constexpr int dialogTitleSize = 12;
constexpr int dialogBodySize = 12;
constexpr int dialogCornerRadius = 12;
constexpr int dialogMargin = 8;

// Installs the theme's style sheet and palette on the whole application.
void install(QApplication& app);

// A dialog title: black at 87 %, size 12, bold.
void styleAsDialogTitle(QWidget& label);

} // namespace lmt_theme
