#pragma once

#include "dialog/dialog_frame.h"
#include "settings/drawing_settings.h"
#include "theme/lmt_theme.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <functional>
#include <memory>

// Driving the tool dialogs the way a user does: shown in the frame the toolbox opens them in,
// filled with real key presses and clicks.
namespace testing {

using DialogFactory = std::function<QWidget*(DrawingSettings&)>;

template <typename Dialog>
DialogFactory factory() {
    return [](DrawingSettings& settings) { return new Dialog(settings); };
}

// Chooses an item of a drop-down as a user does: opens its list with a click, moves to the item
// and clicks it; whether the box shows it then and its list has closed.
inline bool chooseInList(QComboBox& box, const QString& item) {
    QTest::mouseClick(&box, Qt::LeftButton);
    QAbstractItemView* list = box.view();
    if (!QTest::qWaitForWindowExposed(list->window()))
        return false;
    const QModelIndex index = box.model()->index(box.findText(item), 0);
    list->scrollTo(index);
    const QRect row = list->visualRect(index);
    // QTest's move only places the cursor on this platform; the list follows move events.
    QMouseEvent move(QEvent::MouseMove, row.center(), list->viewport()->mapToGlobal(row.center()),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    return box.currentText() == item && !list->isVisible();
}

// A dialog in its frame, shown on screen for the life of the object.
class FramedDialog {
public:
    FramedDialog(const DialogFactory& make, DrawingSettings& settings, QSize size = {450, 450})
        : FramedDialog(make(settings), size) {}

    // Takes ownership of dialog.
    explicit FramedDialog(QWidget* dialog, QSize size = {450, 450})
        : dialog_(dialog), frame_(std::make_unique<DialogFrame>(dialog_, size)) {
        installThemeOnce();
        frame_->show();
        if (!QTest::qWaitForWindowExposed(frame_.get()))
            qWarning("the dialog frame was not exposed");
    }

    QWidget& dialog() const { return *dialog_; }
    DialogFrame& frame() const { return *frame_; }
    bool isOpen() const { return frame_->isVisible(); }

    template <typename T = QWidget>
    T* find(const QString& name) const {
        return dialog_->findChild<T*>(name);
    }

    // Clicks the named button or switch; false when there is none to click.
    bool click(const QString& name) const {
        auto* button = find<QAbstractButton>(name);
        if (button == nullptr || !button->isVisible())
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }

    // Chooses the item of the named drop-down as a user does. Choosing the item shown already
    // changes nothing.
    bool choose(const QString& name, const QString& item) const {
        auto* box = find<QComboBox>(name);
        if (box == nullptr || !box->isVisible() || box->findText(item) < 0)
            return false;
        return box->currentText() == item || chooseInList(*box, item);
    }

    // Presses a key where the keyboard focus of the frame is.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        QWidget* target = frame_->focusWidget();
        QTest::keyClick(target != nullptr ? target : frame_.get(), key, modifiers);
    }

    // The text of the transient message the frame shows, empty when it shows none.
    QString message() const {
        const auto* label = frame_->findChild<QLabel*>(QStringLiteral("transientMessage"));
        return label != nullptr && label->isVisible() ? label->text() : QString();
    }

    // Replaces the whole text of the named field in one change, as pasting over a selection
    // does, so that no partial text passes through the field.
    bool enter(const QString& name, const QString& text) const {
        auto* edit = find<QLineEdit>(name);
        if (edit == nullptr || !edit->isVisible())
            return false;
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty()) {
            QTest::keyClick(edit, Qt::Key_Backspace);
        } else {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        }
        return edit->text() == text;
    }

    // When LUMATRACE_SCREENSHOTS names a folder, saves what the frame shows there as
    // name + ".png", for a person to look at.
    void screenshot(const QString& name) const {
        const QString folder = qEnvironmentVariable("LUMATRACE_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        frame_->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }

private:
    // The program installs its theme at start; the dialogs are tested in the same look.
    static void installThemeOnce() {
        static const bool installed = [] {
            lmt_theme::install(*qApp);
            return true;
        }();
        Q_UNUSED(installed);
    }

    QWidget* dialog_;
    std::unique_ptr<DialogFrame> frame_;
};

// Every field of the settings in one line, to tell whether anything was written.
inline QString describe(const DrawingSettings& s) {
    return QStringLiteral("style %1 color %2 stroke %3 tool %4 saved %5 image %6x%7 contour %8/%9 "
                          "radii %10/%11 angle %12 polygon %13x%14 sides %15 length %16 "
                          "font %17/%18 text '%19' star %20/%21 path '%22' eraser %23")
        .arg(int(s.paintingStyle()))
        .arg(s.selectedColor(), 8, 16)
        .arg(s.strokeWidth())
        .arg(drawingToolText(s.selectedTool()))
        .arg(int(s.isSaved()))
        .arg(s.imageWidth())
        .arg(s.imageHeight())
        .arg(s.contourColor(), 8, 16)
        .arg(s.contourWidth())
        .arg(s.radiusX())
        .arg(s.radiusY())
        .arg(s.lineAngle())
        .arg(s.polygonWidth())
        .arg(s.polygonHeight())
        .arg(s.numberOfSides())
        .arg(s.lineLength())
        .arg(s.fontFamily())
        .arg(s.fontSize())
        .arg(s.text())
        .arg(s.starInnerRadius())
        .arg(s.starOuterRadius())
        .arg(s.imagePath())
        .arg(s.eraserWidth());
}

// Settings that differ from every fixed value and fallback of the dialogs, so that a field that
// does not show them, or a write that goes missing, shows.
inline void setUnusualValues(DrawingSettings& s) {
    s.setPaintingStyle(PaintingStyle::fill);
    s.setStrokeWidth(7.0);
    s.setEraserWidth(13.0);
    s.setContourWidth(9.0);
    s.setRadiusX(3.0);
    s.setRadiusY(4.0);
    s.setLineAngle(180.0);
    s.setPolygonWidth(7);
    s.setPolygonHeight(8);
    s.setNumberOfSides(11);
    s.setLineLength(10);
    s.setStarInnerRadius(2);
    s.setStarOuterRadius(3);
    s.setImageWidth(1.0);
    s.setImageHeight(2.0);
}

} // namespace testing
