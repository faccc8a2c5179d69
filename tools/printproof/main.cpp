// printproof TEMPLATE.ptp CATALOG_FOLDER OUT.pdf [--count N] [--recipient TEXT]
//            [--return-address TEXT]
//
// Prints the first N companies of a catalog (by CompanyID) with a template
// into a PDF file, through the print manager and the built-in PDF printer:
// the template's paper and orientation, the cell block top left without
// offsets. N defaults to the cells of one page. Each company's record gets
// its formatted full name and address (fullName0, fullAddress0) as the
// main window adds them. Texts on the command line are UTF-8; a line break
// in the return address separates its lines.
#include "print/print_documents.h"
#include "print/print_manager.h"
#include "print/print_template.h"

#include "catalog/dazi_data.h"
#include "platform/fb/fb.h"
#include "platform/files/files.h"
#include "platform/printing/system_printer.h"
#include "platform/text/cp1251.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: printproof TEMPLATE.ptp CATALOG_FOLDER OUT.pdf [--count N]\n"
                 "                  [--recipient TEXT] [--return-address TEXT]\n");
    return 2;
}

void useFirebirdRoot() {
    const fs::path self = fs::read_symlink("/proc/self/exe");
    const fs::path beside = self.parent_path() / "firebird";
    fb::usePrivateRoot(fs::exists(beside / "firebird.conf") ? beside.string() : MARVENIC_FIREBIRD_ROOT);
}

struct Options {
    QString templatePath, catalogFolder, output;
    long count = -1;
    std::string recipient, returnAddress;  // UTF-8
    bool hasReturnAddress = false;
};

bool parse(int argc, char** argv, Options& o) {
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--count" || arg == "--recipient" || arg == "--return-address") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (arg == "--count") {
                char* end = nullptr;
                o.count = std::strtol(value.c_str(), &end, 10);
                if (value.empty() || *end != '\0' || o.count < 0)
                    return false;
            } else if (arg == "--recipient") {
                o.recipient = value;
            } else {
                o.returnAddress = value;
                o.hasReturnAddress = true;
            }
        } else if (!arg.empty() && arg[0] == '-') {
            return false;
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 3)
        return false;
    o.templatePath = QString::fromStdString(positional[0]);
    o.catalogFolder = QString::fromStdString(positional[1]);
    o.output = QString::fromStdString(positional[2]);
    return true;
}

// The return address as the envelope dialog hands it over: every line
// followed by a line break.
std::string memoText(const std::string& utf8) {
    std::string out;
    std::size_t start = 0;
    while (start < utf8.size()) {
        std::size_t end = utf8.find('\n', start);
        if (end == std::string::npos)
            end = utf8.size();
        std::string line = utf8.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        out += text::utf8ToCp1251(line) + "\r\n";
        start = end + 1;
    }
    return out;
}

int run(const Options& o) {
    const print::TPrintTemplate printTemplate(o.templatePath.toStdString());

    const QString database = files::FindFileNoCase(o.catalogFolder, QStringLiteral("tolvik.gdb"));
    if (!QFileInfo(database).isFile())
        throw std::runtime_error("no catalog database at " + database.toStdString());
    const bool english = QDir(o.catalogFolder).dirName().compare(QLatin1String("English"), Qt::CaseInsensitive) == 0;

    printing::SystemPrinter& printer = printing::Printer();
    printer.SelectBuiltInPdf();
    printer.SetOutputFileName(QFileInfo(o.output).absoluteFilePath());

    long count = o.count;
    if (count < 0) {
        printer.SetOrientation(printTemplate.Orientation == print::TPrintOrientation::Landscape
                                   ? printing::Orientation::Landscape
                                   : printing::Orientation::Portrait);
        print::TPrintManager::ApplyPaper(printTemplate);
        count = static_cast<long>(std::max<int64_t>(1, print::CellsPerPage(printTemplate, printer.Metrics())));
    }

    catalog::TDaziData data;
    data.Connect(std::string(), database.toStdString());
    std::vector<int> ids;
    fb::ResultSet& rows = data.OpenSQL("SELECT CompanyID FROM Companies ORDER BY CompanyID");
    while (static_cast<long>(ids.size()) < count && rows.next())
        ids.push_back(rows.getInt(0));
    data.CloseDataSet();

    print::TXMLDocArray documents;
    for (const int id : ids) {
        const std::string record = data.GetCompanyXML(id);
        documents.push_back(record.empty() ? nullptr : print::MakePrintDocument(record, english));
    }
    data.Disconnect();

    print::TNameValueList values;
    if (!o.recipient.empty())
        values.SetValue("_Recipient", text::utf8ToCp1251(o.recipient));
    if (o.hasReturnAddress && !o.returnAddress.empty())
        values.SetValue("_ReturnAddress", memoText(o.returnAddress));

    print::TPrintManager manager(printTemplate, print::TPagePlacement());
    manager.PrintToPrinter(printer, documents, values, -1, -1);
    std::printf("%s: %zu companies\n", o.output.toLocal8Bit().constData(), documents.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options))
        return usage();
    // Drawing text needs no display.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("printproof"));
    try {
        useFirebirdRoot();
        return run(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "printproof: %s\n", error.what());
        return 1;
    }
}
