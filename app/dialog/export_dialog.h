#pragma once

#include "file/exporter.h"

#include <QWidget>

#include <functional>
#include <optional>

class DialogForm;
class QListWidget;
class QPushButton;

// Chooses one export format, none at first, and starts its export. "Export" stays disabled
// until a format is chosen; a chosen row stays chosen until another one is.
class ExportDialog : public QWidget {
    Q_OBJECT

public:
    using ExportAction = std::function<void(ExportFormat)>;

    explicit ExportDialog(ExportAction onExport, QWidget* parent = nullptr);

private:
    void addFormatList(DialogForm& form);
    void followSelection();
    void startExport();

    ExportAction onExport_;
    std::optional<ExportFormat> format_;
    QListWidget* formats_;
    QPushButton* exportButton_;
};
