#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class DrawingSettings;
class QImage;
class QLabel;
class QPushButton;

// Chooses the picture the image tool places next and the size it is placed at: its longer
// side 100 logical pixels, its sides in the picture's ratio. It opens with the picture in use
// at its size when that file still reads as a picture. "Add" stays disabled until a picture
// has been chosen; a file that is no readable picture is refused with a message.
class ImageEntryDialog : public QWidget {
    Q_OBJECT

public:
    // Asks the user for one image file; an empty path means the user cancelled.
    using FileChooser = std::function<QString()>;

    explicit ImageEntryDialog(DrawingSettings& settings, QWidget* parent = nullptr);

    void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

private:
    void showPictureInUse();
    void pickImage();
    void showPicture(const QImage& image);
    void setImageSize(QSize pixels);
    void updateSettings();

    DrawingSettings& settings_;
    FileChooser chooseFile_;
    QString imagePath_;
    double width_ = 100.0;
    double height_ = 100.0;
    QLabel* noImage_;
    QLabel* preview_;
    QLabel* notPicture_;
    QPushButton* addButton_;
};
