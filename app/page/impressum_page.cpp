/*
 * Builds a scrolling page of fixed legal texts mixed with the publisher's details. The constructor
 * puts a title bar above a scroll area and passes the bar's back request on as its own signal. The
 * details are read once, while the page is built, and buildBody turns them into a column of labels
 * in reading order. The labels all go through addText, which gives them plain text, wrapping and
 * one of three fonts.
 */
#include "impressum_page.h"

#include "page_title_bar.h"
#include "platform/publisher_settings.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The label shows plain text, so the empty lines are what separates the paragraphs, and markup
// would appear literally. Adjacent literals join into one string, so a piece that runs on needs
// its space at the end.
const char* const kPrivacy =
    "Privacy\n\n"
    "The use of our website is usually possible without providing personal data. As far as "
    "personal data (for example name, address or e-mail addresses) is collected on our pages, "
    "this is done on a voluntary basis as far as possible. This data will not be passed on to "
    "third parties without your explicit consent.\n\n"
    "We use Firebase Analytics and Firebase Crashlytics to analyze app usage and improve our "
    "service. These tools collect anonymized data about your use of the app, such as the "
    "frequency and duration of your sessions, events triggered within the app, and crash "
    "reports. No personally identifiable information is collected or shared.\n\n"
    "Please note that data transmission over the Internet (for example when communicating by "
    "e-mail) can have security gaps. Complete protection of data against access by third "
    "parties is not possible.\n\n"
    "We hereby expressly object to the use of the contact data published in this imprint by "
    "third parties for sending unsolicited advertising and information material. The operators "
    "of these pages expressly reserve the right to take legal action in the event of "
    "unsolicited advertising, for example through spam e-mails.";

const char* const kRightsHeading = "Copyright:";

const char* const kRights =
    "The content and works created by the site operators on these pages are subject to German "
    "copyright law. Reproduction, processing, distribution and any kind of exploitation outside "
    "the limits of copyright law require the written consent of the respective author or "
    "creator. Downloads and copies of this site are permitted for private, non-commercial use "
    "only.\n\n"
    "Insofar as the content on this site was not created by the operator, the rights of third "
    "parties are respected and such content is marked as such. Should you nevertheless become "
    "aware of an infringement, please let us know. As soon as we become aware of an "
    "infringement, we will remove such content immediately.";

// Selects the font in addText: body is 12px, heading is 12px bold and title is 24px bold.
enum class Style { body, heading, title };

// Appends a label and returns it, so that a caller can still change a single one. The label starts
// without a parent; the column must already be installed on a widget, which then becomes the owner
// through addWidget.
QLabel* addText(QVBoxLayout& column, const char* objectName, const QString& text,
                Style style = Style::body) {
    auto* label = new QLabel(text);
    label->setObjectName(QLatin1String(objectName));
    // The publisher's details are not literals, so plain text keeps a "<" or "&" in them from
    // being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    const char* font = style == Style::title     ? "font-size: 24px; font-weight: bold;"
                       : style == Style::heading ? "font-size: 12px; font-weight: bold;"
                                                 : "font-size: 12px;";
    label->setStyleSheet(QStringLiteral("color: rgba(0, 0, 0, 222); ") + QLatin1String(font));
    column.addWidget(label);
    return label;
}

QWidget* buildBody(const PublisherSettings& publisher, QWidget* parent) {
    auto* body = new QWidget(parent);
    body->setObjectName(QStringLiteral("impressumBody"));
    // Passing body installs the layout at once, which addText relies on for the ownership of its
    // labels.
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    // With no spacing of its own, the column leaves the gaps to the addSpacing calls: 16 below the
    // title and between sections, 8 below the legal basis, and none between a section's heading
    // and its text.
    column->setSpacing(0);

    addText(*column, "heading", QStringLiteral("Impressum"), Style::title);
    column->addSpacing(16);
    addText(*column, "legalBasis", QStringLiteral("Information according to § 5 TMG"));
    column->addSpacing(8);
    addText(*column, "address", publisher.name + u'\n' + publisher.street + u'\n' + publisher.town);
    column->addSpacing(16);
    addText(*column, "representedByHeading", QStringLiteral("Represented by:"), Style::heading);
    addText(*column, "representative", publisher.name);
    column->addSpacing(16);
    addText(*column, "contactHeading", QStringLiteral("Contact:"), Style::heading);
    addText(*column, "phone", QStringLiteral("Phone: ") + publisher.phone);
    // Lifts the ban on selection that addText puts on its labels, for this one alone.
    addText(*column, "email", QStringLiteral("Email: ") + publisher.email)
        ->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addSpacing(16);
    addText(*column, "disclaimerHeading", QStringLiteral("Disclaimer:"), Style::heading);
    addText(*column, "privacy", QString::fromUtf8(kPrivacy));
    column->addSpacing(16);
    addText(*column, "rightsHeading", QString::fromUtf8(kRightsHeading), Style::heading);
    addText(*column, "rights", QString::fromUtf8(kRights));
    // Takes up the height left over in a tall window, so the texts stay together at the top.
    column->addStretch();
    return body;
}

} // namespace

ImpressumPage::ImpressumPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("impressumPage"));
    auto* titleBar = new PageTitleBar(QStringLiteral("Impressum"), 18, this);
    // MyDrawingApp::push looks for this signal on the page itself, so the bar's signal has to be
    // passed on.
    connect(titleBar, &PageTitleBar::backRequested, this, &ImpressumPage::backRequested);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("impressumScrollArea"));
    scroll->setWidget(buildBody(readPublisherSettings(), scroll));
    // Lets the body follow the width of the viewport, so that the labels wrap to it.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(titleBar);
    layout->addWidget(scroll, 1);
}
