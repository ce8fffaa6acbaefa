#pragma once

#include "file/exporter.h"

#include <QWidget>

#include <functional>
#include <optional>

class DialogForm;
class QComboBox;
class QListWidget;
class QPushButton;

// Chooses one export format, none at first, and starts its export. "Export" stays disabled
// until a format is chosen; a chosen row stays chosen until another one is. A picture format
// also offers its scale, and PNG its background; the choices show only for those formats.
class ExportDialog : public QWidget {
    Q_OBJECT

public:
    using ExportAction = std::function<void(const ExportSettings&)>;

    explicit ExportDialog(ExportAction onExport, QWidget* parent = nullptr);

private:
    void addFormatList(DialogForm& form);
    void addPictureChoices(DialogForm& form);
    void followSelection();
    void showChoicesFor(std::optional<ExportFormat> format);
    void startExport();

    ExportAction onExport_;
    std::optional<ExportFormat> format_;
    QListWidget* formats_;
    QComboBox* scale_;
    QComboBox* background_;
    QPushButton* exportButton_;
};
