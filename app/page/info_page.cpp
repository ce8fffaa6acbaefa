/*
 * Shows a scrolling column with an introduction and one tile for each row of a fixed table. The
 * constructor sets a title bar above the scroll area and passes its back request on. buildBody
 * walks the table from front to back and makes an InfoTile from each row, so a change to the table
 * is enough to add, drop or move a tile.
 */
#include "info_page.h"

#include "info_tile.h"
#include "page_title_bar.h"

#include <QLabel>
#include <QList>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// One row of the table. The pointers refer to string literals, which last as long as the program,
// so copying a row copies no text and nothing has to be freed.
struct ToolInfo {
    // Asset path without the ":/" prefix, which InfoTile puts in front when it looks for the
    // resource.
    const char* icon;
    const char* name;
    // UTF-8 text in which "\n" starts a new line in the tile. The tile's label detects its text
    // format by itself, so a description that looks like HTML would be read as markup.
    const char* description;
};

// The descriptions keep their line breaks where the tools take several steps to use.
const QList<ToolInfo>& toolTable() {
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    // The order of the rows is the order of the tiles on the page.
    static const QList<ToolInfo> tools{
        {"assets/svg/new.svg", "New",
         "Create a new drawing. You can select between several formats and the orientation of "
         "the new art work."},
        {"assets/svg/open.svg", "Open", "Open an existing drawing."},
        {"assets/svg/save.svg", "Save", "Save the current drawing."},
        {"assets/svg/export.svg", "Export",
         "Export the drawing as a file. Exporting to svg, jpg and png is supported."},
        {"assets/svg/graphic.svg", "Graphic",
         "Add a graphic to the drawing. You can select a picture on your phone and insert it in "
         "your art work. Svg support is not supported. You would have to redraw the picture "
         "manually, to achieve this."},
        {"assets/svg/layer_manager.svg", "Layer Manager",
         "Manage drawing layers. Only one layer can be unlocked with this logic. You can move "
         "steps between the layers and\n select the visibility of the layers."},
        {"assets/svg/object_selection.svg", "Object Selection",
         "Select and manipulate objects with precise clicks on the object. Manipulative "
         "operations: Copy, scale, rotate, move and delete.\nYou have to click on the object. "
         "Then click again and drag it to the position you want to have it.\nThe other "
         "operations are supported with right click (long click for mobile devices)."},
        {"assets/svg/ruler.svg", "Ruler",
         "Measure distances in the drawing. It helps you, to position the drawing objects more "
         "precisely."},
        {"assets/svg/pen.svg", "Pen", "Draw freehand lines, like a pen."},
        {"assets/svg/circle.svg", "Round shapes",
         "Draw circles. Therefore a dialog is opened. There you can customize the round shape "
         "(circle or ellipse).\nTapping down creates the object. If you hold and move, you can "
         "change its position."},
        {"assets/svg/polygon.svg", "Polygon",
         "Draw polygons. Therefore a dialog is opened. There you can customize the object.\n"
         "Tapping down creates the object. If you hold and move, you can change its position."},
        {"assets/svg/star.svg", "Star",
         "Draw stars. Therefore a dialog is opened. There you can customize the object.\n"
         "Tapping down creates the object. If you hold and move, you can change its position."},
        {"assets/svg/line.svg", "Line",
         "Draw straight lines. Therefore a dialog is opened. There you can customize the line.\n"
         "Tapping down creates the object. If you hold and move, you can change its position."},
        {"assets/svg/text.svg", "Text", "Add text to the drawing. Svg support is not supported."},
        {"assets/svg/color_tool.svg", "Color Tool", "Change the drawing color."},
        {"assets/svg/color_picker.svg", "Color Picker",
         "Pick a color from the drawing. You have to click precisely."},
        {"assets/svg/backward.svg", "Backward", "Undo the last action."},
        {"assets/svg/forward.svg", "Forward", "Redo the last undone action."},
    };
    return tools;
}

// The two "\n" split the text into three paragraphs; within them the label wraps to the width of
// the page.
const char* const kIntroduction =
    "Here you can find detailed information about each tool available in the app. Explore the "
    "svg below to learn more about the functionalities they offer.\nYou can achieve eraser "
    "funcionality with Pen using non transparent background color.\nAt initial new art work, "
    "there is no background set.";

// Makes the whole content of the scroll area. The tiles and the introduction are children of the
// body and are deleted with it.
QWidget* buildBody(QWidget* parent) {
    auto* body = new QWidget(parent);
    body->setObjectName(QStringLiteral("infoBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    // The tiles bring their own margins of 8 above and below, so the contents of two neighbours
    // are 16 apart without any spacing here.
    column->setSpacing(0);
    // Adds to the top margin: the introduction starts 16 + 8 = 24 pixels below the edge of the
    // body.
    column->addSpacing(8);
    auto* introduction = new QLabel(QString::fromUtf8(kIntroduction), body);
    introduction->setObjectName(QStringLiteral("introduction"));
    introduction->setStyleSheet(QStringLiteral("color: rgba(0, 0, 0, 222); font-size: 12px;"));
    introduction->setWordWrap(true);
    column->addWidget(introduction);
    column->addSpacing(16);
    for (const ToolInfo& tool : toolTable())
        column->addWidget(new InfoTile(QString::fromUtf8(tool.icon), QString::fromUtf8(tool.name),
                                       QString::fromUtf8(tool.description), body));
    // Takes the height left over in a tall window, which would otherwise be spread among the
    // tiles.
    column->addStretch();
    return body;
}

} // namespace

InfoPage::InfoPage(QWidget* parent) : QWidget(parent) {
    // MyDrawingApp reports this object name as the screen view when the page comes to the front,
    // so renaming it changes what is reported.
    setObjectName(QStringLiteral("infoPage"));
    auto* titleBar = new PageTitleBar(tr("Tool Info Page"), PageTitleBar::kDefaultTitleSize, this);
    connect(titleBar, &PageTitleBar::backRequested, this, &InfoPage::backRequested);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("infoScrollArea"));
    scroll->setWidget(buildBody(scroll));
    // Without this the body would keep its own size, and the descriptions would not wrap to the
    // window's width.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(titleBar);
    layout->addWidget(scroll, 1);
}
