#pragma once

#include <QWidget>

// The legal notice: the publisher's address and contact, the privacy statement and the
// statement on the rights in the content. Only the e-mail address can be selected, so that a
// user can copy it into a mail program.
class ImpressumPage : public QWidget {
    Q_OBJECT

public:
    explicit ImpressumPage(QWidget* parent = nullptr);

signals:
    void backRequested();
};
