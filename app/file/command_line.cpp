/*
 * Turns the program's arguments into a Command. parse first looks for help or version, then read
 * collects the raw values into Given, and decide checks them together and chooses between the
 * window and a conversion. Options can therefore stand in any order, and checks that depend on the
 * format wait until it is known. A wrong argument throws Refusal wherever it is found, and parse
 * makes a UsageError of it.
 */
#include "command_line.h"

#include <QFileInfo>

namespace command_line {
namespace {

const QStringList kFormats = {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("svg"),
                              QStringLiteral("pdf"), QStringLiteral("lmt")};
const QString kEndOfOptions = QStringLiteral("--");
const QString kExport = QStringLiteral("--export");
const QString kOutput = QStringLiteral("--output");
const QString kScale = QStringLiteral("--scale");
const QString kBackground = QStringLiteral("--background");
// The usage text below spells this limit out as well, so the two have to change together.
constexpr int kMaxScale = 8;

const char* const kUsage =
    "Usage: lumatrace [DOCUMENT]\n"
    "       lumatrace [--export=FORMAT] [--output=PATH] [--scale=N] [--background=white]\n"
    "                 DOCUMENT\n"
    "       lumatrace --help | --version\n"
    "\n"
    "Without arguments Lumatrace opens its window; with a DOCUMENT, a Lumatrace document\n"
    "(.lmt), it opens that document in the window. With --export or --output it converts\n"
    "DOCUMENT without a window:\n"
    "\n"
    "  --export=FORMAT  png, jpg, svg or pdf to export the drawing, lmt to save the document\n"
    "                   again; may be left out when PATH ends in .png, .jpg (.jpeg), .svg,\n"
    "                   .pdf or .lmt\n"
    "  --output=PATH    where to write; by default the export folder of FORMAT under the\n"
    "                   documents folder (Lumatrace/png, ...), or the document folder for lmt,\n"
    "                   in a file named after DOCUMENT\n"
    "  --scale=N        png and jpg: N pixels for each pixel of the drawing, 1 to 8 (1)\n"
    "  --background=B   png: transparent (the default) or white\n"
    "  -h, --help       show this help and exit\n"
    "  -v, --version    show the version and exit\n"
    "  --               ends the options: what follows is the DOCUMENT\n"
    "\n"
    "Exit status: 0 on success, 1 when the conversion fails, 2 for wrong arguments.\n";

// Thrown while reading the arguments, turned into the reply at the end.
struct Refusal {
    UsageError error;
};

[[noreturn]] void refuse(const QString& message, bool showUsage = false) {
    throw Refusal{UsageError{message, showUsage}};
}

// The arguments as typed, not yet checked against each other. An empty optional means the option
// was not given, which is how setOnce notices a repeat.
struct Given {
    std::optional<QString> format;
    std::optional<QString> output;
    std::optional<QString> scale;
    std::optional<QString> background;
    QStringList documents;
};

// Help and version win wherever they stand among the options.
std::optional<Reply> informationAsked(const QStringList& arguments) {
    // This runs before read, so --bogus --help shows the help instead of an error. Between help
    // and version the first one wins.
    for (const QString& argument : arguments) {
        // After -- an argument such as -h is the name of a document.
        if (argument == kEndOfOptions)
            break;
        if (argument == QStringLiteral("-h") || argument == QStringLiteral("--help"))
            return ShowHelp{};
        if (argument == QStringLiteral("-v") || argument == QStringLiteral("--version"))
            return ShowVersion{};
    }
    return std::nullopt;
}

// The value of option at arguments[i], written "--option=value" or "--option value" (then i
// moves onto the value); nullopt when arguments[i] is not this option.
std::optional<QString> valueOf(const QString& option, const QStringList& arguments, qsizetype& i) {
    const QString& argument = arguments[i];
    QString value;
    if (argument == option) {
        // An argument that starts with - is not taken as the value, so --output --scale=2 is
        // refused for its missing value. A path like -a.png has to be written --output=-a.png.
        if (i + 1 < arguments.size() && !arguments[i + 1].startsWith(QLatin1Char('-')))
            value = arguments[++i];
    } else if (argument.startsWith(option + QLatin1Char('='))) {
        // Only the first = separates: --output=a=b.png gives a=b.png.
        value = argument.mid(option.size() + 1);
    } else {
        return std::nullopt;
    }
    if (value.isEmpty())
        refuse(option + QStringLiteral(" needs a value"));
    return value;
}

void setOnce(std::optional<QString>& field, const QString& option, const QString& value) {
    if (field)
        refuse(option + QStringLiteral(" is given twice"));
    field = value;
}

Given read(const QStringList& arguments) {
    Given given;
    bool optionsEnded = false;
    // valueOf may move i onto a value given separately, so that the loop does not read it again as
    // a document: --scale 2 a.lmt leaves a.lmt as the only document.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // After -- everything is a document, which lets a file named -x.lmt be given. Before it, a
        // lone - counts as an option and is refused as unknown.
        if (optionsEnded || !argument.startsWith(QLatin1Char('-')))
            given.documents << argument;
        else if (argument == kEndOfOptions)
            optionsEnded = true;
        else if (const auto format = valueOf(kExport, arguments, i))
            setOnce(given.format, kExport, *format);
        else if (const auto output = valueOf(kOutput, arguments, i))
            setOnce(given.output, kOutput, *output);
        else if (const auto scale = valueOf(kScale, arguments, i))
            setOnce(given.scale, kScale, *scale);
        else if (const auto background = valueOf(kBackground, arguments, i))
            setOnce(given.background, kBackground, *background);
        else
            refuse(QStringLiteral("unknown option ") + argument, true);
    }
    return given;
}

// "jpeg" is the other name of JPG, in a file name as well as in --export.
std::optional<QString> knownFormat(const QString& name) {
    const QString format = name.toLower();
    if (format == QStringLiteral("jpeg"))
        return QStringLiteral("jpg");
    if (kFormats.contains(format))
        return format;
    return std::nullopt;
}

// Either option can settle the format alone; when both do, they must agree. --export=jpeg with
// a.JPG agrees, since both become jpg, while --export=png with a.jpg is refused. An unknown
// extension, as in a.dat, implies nothing and leaves the choice to --export.
QString formatOf(const Given& given) {
    const auto implied =
        given.output ? knownFormat(QFileInfo(*given.output).suffix()) : std::optional<QString>();
    // decide comes here only with a format or an output, so without a format there is an output to
    // name in the message.
    if (!given.format) {
        if (!implied)
            refuse(QStringLiteral("--export=FORMAT is missing, and the output %1 does not tell it "
                                  "(end it in .png, .jpg, .svg, .pdf or .lmt)")
                       .arg(*given.output));
        return *implied;
    }
    const auto format = knownFormat(*given.format);
    if (!format)
        refuse(
            QStringLiteral("unknown format %1 (use png, jpg, svg, pdf or lmt)").arg(*given.format));
    if (implied && *implied != *format)
        refuse(QStringLiteral("--export=%1 does not match the extension of the output %2 (%3)")
                   .arg(*given.format, *given.output, *implied));
    return *format;
}

QString onlyDocument(const QStringList& documents) {
    if (documents.size() > 1)
        refuse(QStringLiteral("more than one document given: ") +
               documents.join(QStringLiteral(", ")));
    // An empty result stands for no document, so an empty argument is refused here; otherwise it
    // would pass for one that was never given.
    if (!documents.isEmpty() && documents.first().isEmpty())
        refuse(QStringLiteral("the document path is empty"));
    return documents.value(0);
}

int scaleOf(const Given& given, const QString& format) {
    if (!given.scale)
        return 1;
    // A scale that was given is refused for svg, pdf and lmt even when it is 1.
    if (format != QStringLiteral("png") && format != QStringLiteral("jpg"))
        refuse(QStringLiteral("--scale is for png and jpg only, not %1").arg(format));
    bool isNumber = false;
    // toInt clears isNumber for text such as 2.5 and for numbers beyond the range of int.
    const int scale = given.scale->toInt(&isNumber);
    if (!isNumber || scale < 1 || scale > kMaxScale)
        refuse(QStringLiteral("--scale=%1 is not a whole number from 1 to %2")
                   .arg(*given.scale)
                   .arg(kMaxScale));
    return scale;
}

bool whiteBackground(const Given& given, const QString& format) {
    if (!given.background)
        return false;
    const QString background = given.background->toLower();
    if (background != QStringLiteral("white") && background != QStringLiteral("transparent"))
        refuse(QStringLiteral("unknown background %1 (use transparent or white)")
                   .arg(*given.background));
    // This also refuses an explicit transparent for the other formats, although leaving the option
    // out gives the same false.
    if (format != QStringLiteral("png"))
        refuse(QStringLiteral("--background is for png only, not %1 (a jpg is always on white)")
                   .arg(format));
    return background == QStringLiteral("white");
}

Command decide(const Given& given) {
    const QString document = onlyDocument(given.documents);
    // Either --export or --output makes this a conversion. With neither, the window opens, and a
    // scale or background would have nothing to act on.
    if (!given.format && !given.output) {
        if (given.scale || given.background)
            refuse(QStringLiteral("%1 is for a conversion: give --export or --output too")
                       .arg(given.scale ? kScale : kBackground));
        return OpenWindow{document.isEmpty() ? document : QFileInfo(document).absoluteFilePath()};
    }
    if (document.isEmpty())
        refuse(QStringLiteral("no document given to convert"));
    Conversion conversion;
    // The format comes first because scaleOf and whiteBackground check against it. With several
    // wrong arguments, the first one met in this order is reported.
    conversion.format = formatOf(given);
    conversion.output = given.output;
    conversion.document = document;
    conversion.scale = scaleOf(given, conversion.format);
    conversion.whiteBackground = whiteBackground(given, conversion.format);
    return Reply{conversion};
}

} // namespace

Command parse(const QStringList& arguments) {
    if (const auto information = informationAsked(arguments))
        return *information;
    try {
        return decide(read(arguments));
    } catch (const Refusal& refusal) {
        return Reply{refusal.error};
    }
}

QString usage() {
    return QString::fromUtf8(kUsage);
}

} // namespace command_line
