#pragma once

#include <QWidget>

// One tool on the info page: its toolbox icon, its name in bold and a wrapped description.
class InfoTile : public QWidget {
    Q_OBJECT

public:
    // icon is an asset path such as "assets/svg/pen.svg"; an asset that is missing leaves the
    // icon's box empty.
    InfoTile(const QString& icon, const QString& name, const QString& description,
             QWidget* parent = nullptr);

    const QString& icon() const { return icon_; }

private:
    QString icon_;
};
