/*
 * Runs the command-line tool: runCpg takes the arguments apart, hands pager, registry and ports
 * commands on with their arguments untouched, and carries out show, sheet, set and diff itself.
 * Those four load their archives through loadOrReport, which prints the reason for a failure and
 * sets the exit status. Results travel upwards as exit statuses: each function returns one, and
 * runCpg's result is that of the command it ran. What show and diff print is put together first
 * and written in one go, so nothing appears on standard output when an archive cannot be loaded.
 */
#include "tools/cpg/CpgCommands.h"

#include "programmer/archive/file/TArchiveFile.h"
#include "programmer/archive/printer/TPrinterDestination.h"
#include "programmer/archive/sheet/TDataSheet.h"
#include "programmer/shell/data/MessageTable.h"
#include "programmer/shell/data/ProgramTexts.h"
#include "tools/cpg/CpgErrors.h"
#include "tools/cpg/CpgExit.h"
#include "tools/cpg/CpgPagerCommands.h"
#include "tools/cpg/CpgPortsCommand.h"
#include "tools/cpg/CpgRegistryCommands.h"
#include "tools/cpg/CpgStreams.h"
#include "tools/cpg/CpgText.h"
#include "tools/cpg/TCpgCodeplug.h"
#include "tools/cpg/TCpgOptions.h"
#include "tools/cpg/TOptionEditor.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

// Kept in one piece for --help. The list of exit statuses here has to follow the constants that
// the commands return, since scripts rely on those numbers.
constexpr std::string_view usageText =
    "Usage: vorpager-cpg COMMAND ...\n"
    "Shows, prints and changes VORELLA codeplug archives (*.CPG) without the full-screen\n"
    "programmer, with the same fields, limits and texts, and reads and programs pagers in\n"
    "the nest.\n"
    "\n"
    "  show FILE [--json]        every option: field id, window, label, value (tab-separated)\n"
    "  sheet FILE                the personality data sheet's bytes on standard output\n"
    "  sheet FILE --print DEST   print the data sheet on LPT1 or LPT2 (any case), as\n"
    "                            Shift-F5 does, or on the CUPS queue DEST\n"
    "  set FILE EDIT... [--allow-corrections]\n"
    "                            EDIT is 'Label=value' or 'FIELDID=value', the value as show\n"
    "                            prints it; the archive is replaced only when all of it is\n"
    "                            written, and not at all when a value had to be corrected\n"
    "                            (unless --allow-corrections)\n"
    "  diff FILE1 FILE2 [--exit-code]\n"
    "                            the options whose values differ; --exit-code: exit\n"
    "                            status 1 when some do\n"
    "  read [--port PORT] OUT    reads the pager in the nest (COM1 unless told) into OUT;\n"
    "                            PORT is COM1 to COM4 or a device path (/dev/ttyUSB0,\n"
    "                            /dev/serial/by-id/..., /dev/serial/by-path/...)\n"
    "  program [--port PORT] IN  programs the pager with IN as F4 does: read, backup, merge\n"
    "                            under the masking table, write, verify by reading back;\n"
    "                            its numbers claimed in the registry after the read\n"
    "      --allow-reuse         gives numbers that other pagers hold to this one (else 9)\n"
    "      --sequential N        N pagers one after the other, inventory and addresses\n"
    "                            counted up as Shift-F4 does, passing over those other\n"
    "                            pagers hold; Enter between them\n"
    "      --no-prompt           no wait between the pagers (automated fixtures)\n"
    "      --log FILE            appends one JSON line per pager to FILE\n"
    "      --next FILE           saves the codeplug for the pager after the last one\n"
    "  program --roster ORDER.csv TEMPLATE\n"
    "                            one pager per row of the CSV file, the header naming the\n"
    "                            options by show's labels, TEMPLATE giving the rest; the\n"
    "                            file checked whole first; Enter between rows, a failed\n"
    "                            row offered again; --next FILE gets the rows not done\n"
    "      --allow-corrections   programs values as their fields correct them (else 3)\n"
    "  read and program also take:\n"
    "      --password-file FILE  the pager's download password (or VORPAGER_PAGER_PASSWORD)\n"
    "      --trace FILE          appends a protocol trace to FILE (or VORPAGER_TRACE)\n"
    "      --quiet               errors only\n"
    "  history [SERIAL|ADDRESS|INVENTORY] [--json|--csv]\n"
    "                            what the registry knows of a pager, an address (Code A or\n"
    "                            Code B) or an inventory number, newest first; all of it\n"
    "                            without an operand; --json: JSON lines with every field,\n"
    "                            --csv: CSV with a header row\n"
    "  registry holders [--json|--csv]\n"
    "                            every held number with its pager and state\n"
    "  registry release NUMBER [--address|--inventory]\n"
    "                            gives an address (or an inventory number) free, and the other\n"
    "                            numbers its pager got with it\n"
    "  registry init [--grant ROLE]\n"
    "                            creates the registry, or upgrades its schema; on a server,\n"
    "                            --grant gives ROLE (the stations' role) what stations need\n"
    "  ports [--json]            the serial devices: their stable names, driver, USB adapter,\n"
    "                            whether you may open them and who holds them; --json: one\n"
    "                            JSON object a line\n"
    "  --help                    this text\n"
    "  --version                 the version of VORPAGER\n"
    "\n"
    "An option takes its value as --opt VALUE or --opt=VALUE, before or after the operands;\n"
    "'--' ends the options. FILE '-' is standard input for show, sheet and diff (one of its\n"
    "two); set, read and program take files only.\n"
    "\n"
    "Exit status: 0 success, 1 usage error, 2 file error, 3 value corrected, 4 printer error\n"
    "or standard output not writable, 5 port not available or busy, 6 verification failed,\n"
    "7 backup failed, 8 Out of Range Indicator refused by the pager, 9 a number another pager\n"
    "holds (or a roster gives twice): nothing written, 10 registry not available (cannot be\n"
    "opened or written): the pager not touched, 12 programmed, but the log or record could\n"
    "not be written, 20 + the status of any other failed transfer. Standard output that is a\n"
    "pipe nobody reads any more ends the program quietly, as SIGPIPE ends other tools.\n"
    "The registry is registry.sqlite beside the backups, or what VORPAGER_REGISTRY names: a\n"
    "file, a PostgreSQL server by a postgresql:// URI or a key=value connection string (its\n"
    "password in ~/.pgpass, never in the string), or off: none.\n"
    "LPT1 is the CUPS default destination and LPT2 is not available, unless VORPAGER_LPT1 or\n"
    "VORPAGER_LPT2 names a CUPS queue or a path starting with '/'. COM1 to COM4 are\n"
    "/dev/ttyS0 to /dev/ttyS3 unless VORPAGER_COM1 to VORPAGER_COM4 name other devices.\n";

// Takes the place of a file name in messages, where a "-" would tell the user little.
constexpr std::string_view inputName = "standard input";

bool fromInput(const std::string& name) {
    return name == TCpgOptions::standardStream;
}

// The archive a command names: a file, or standard input for "-".
bool loadOrReport(TCpgCodeplug& codeplug, const std::string& name, int& exitCode) {
    // Without its field tables a codeplug can hold no archive, so this comes before any file is
    // touched.
    if (!codeplug.built()) {
        complain(plainMessage(Msg::initializationError));
        exitCode = exFile;
        return false;
    }
    uint16_t status = 0;
    if (fromInput(name)) {
        std::string bytes;
        std::string cause;
        // Standard input is read to memory first; failing there is reported as a file that cannot
        // be opened, with the cause found.
        if (!readStandardInput(bytes, cause)) {
            exitCode = fileError(std::string(inputName), TArchiveFile::cannotOpen, cause);
            return false;
        }
        status = codeplug.loadBytes(std::move(bytes));
    } else {
        status = codeplug.load(name);
    }
    // Zero is success for both ways of loading, so one check serves them.
    if (status != 0) {
        exitCode =
            fileError(fromInput(name) ? std::string(inputName) : name, status, codeplug.cause());
        return false;
    }
    return true;
}

// Prints one line per option, either separated by tabs or as the objects of one JSON array. Both
// forms show the value as the user sees it and not as it is stored.
int show(const std::string& path, bool json) {
    TCpgCodeplug codeplug;
    int exitCode = exOk;
    if (!loadOrReport(codeplug, path, exitCode)) {
        return exitCode;
    }
    std::string out;
    const auto options = codeplug.options();
    if (json) {
        out += "[\n";
        for (std::size_t i = 0; i < options.size(); ++i) {
            const TCpgOption& o = options[i];
            out += "  {\"id\": " + std::to_string(o.def->id()) +
                   ", \"group\": " + jsonString(o.group) + ", \"label\": " + jsonString(o.label) +
                   ", \"value\": " + jsonString(o.shownValue()) + "}" +
                   (i + 1 < options.size() ? ",\n" : "\n");
        }
        out += "]\n";
    } else {
        for (const TCpgOption& o : options) {
            out += std::to_string(o.def->id()) + "\t" + utf8Text(o.group) + "\t" +
                   utf8Text(o.label) + "\t" + utf8Text(o.shownValue()) + "\n";
        }
    }
    // Its result is the exit status, so output that could not be written is not reported as
    // success.
    return printOut(out);
}

// What --print names: LPT1 or LPT2 (any case) as the programmer has them, or a CUPS queue.
// Any other LPTn is refused rather than sent to a queue of that name.
bool printerDestination(const std::string& name, TPrinterDestination& destination, int& exitCode) {
    // Capitals serve the comparison with port names only; a queue name is used below exactly as
    // typed.
    std::string upper = name;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // A negative index means that the name is not a port the programmer knows.
    if (const int index = TPrinterDestination::portIndex(upper); index >= 0) {
        destination = TPrinterDestination::forPort(index);
        return true;
    }
    // "LPT3" is caught here, with digits alone behind the letters. "LPT" is not, thanks to the
    // length check, and neither is "LPTA"; those two are judged as queue names.
    const bool portName =
        upper.size() > 3 && upper.starts_with("LPT") &&
        std::all_of(upper.begin() + 3, upper.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (portName || !TPrinterDestination::isQueueName(name)) {
        exitCode =
            usage("--print takes LPT1, LPT2 or the name of a CUPS queue, not \"" + name + "\"");
        return false;
    }
    destination = {TPrinterDestination::cupsQueue, name};
    return true;
}

// An empty `printer` sends the sheet to standard output, any other is the destination typed after
// --print.
int sheet(const std::string& path, const std::string& printer) {
    TPrinterDestination destination;
    int exitCode = exOk;
    // Checked before the archive is loaded, so a mistyped printer is reported without reading
    // anything.
    if (!printer.empty() && !printerDestination(printer, destination, exitCode)) {
        return exitCode;
    }
    TCpgCodeplug codeplug;
    if (!loadOrReport(codeplug, path, exitCode)) {
        return exitCode;
    }
    TDataSheet dataSheet;
    // The buffer has the fixed size for a whole sheet; only the first `length` characters are
    // printed.
    std::vector<char> text(TSheetPrinter::textSize, '\0');
    const std::size_t length = dataSheet.buildSheet(text, codeplug.groupTable, codeplug.fields);
    uint16_t status = 0;
    if (!printer.empty()) {
        // The title is made from the loaded fields and set before the destination is opened, so
        // that it is there when the job starts.
        dataSheet.setJobTitle(TSheetPrinter::jobTitle(codeplug.fields));
        status = dataSheet.openDestination(destination);
    } else {
        // The sheet bypasses std::cout and goes to the descriptor itself, so anything still
        // buffered must be out first to keep the order.
        std::cout.flush();
        status = dataSheet.openDescriptor(STDOUT_FILENO);
    }
    if (status == 0) {
        status = dataSheet.printReport(std::string_view(text.data(), length));
        // The end of the job is part of the print: a block still buffered, or lp refusing it.
        const uint16_t closed = dataSheet.close();
        // The first error wins: closing happens in either case, but its status counts only when
        // the printing went well.
        status = status != 0 ? status : closed;
    }
    if (status == 0) {
        return exOk;
    }
    // A failure on standard output is not a printer's, so it is reported like that of the other
    // commands.
    if (printer.empty()) {
        return outputFailed();
    }
    std::cerr << cpgProgram << ": " << printer << ": " << plainMessage(printerErrorMessage(status))
              << "\n";
    if (!dataSheet.diagnostic().empty()) {
        std::cerr << dataSheet.diagnostic();
        // The diagnostic is passed on as it came; a line end is added only when it lacks one, so
        // the shell's prompt starts on a new line.
        if (dataSheet.diagnostic().back() != '\n') {
            std::cerr << "\n";
        }
    }
    return exPrinter;
}

// Changes the codeplug in memory and writes it once at the end. A bad edit, or a correction that
// is not allowed, returns before save(), so the archive on disk stays as it was, even when earlier
// edits were fine.
int set(const std::string& path, const std::vector<std::string>& edits, bool allowCorrections) {
    if (fromInput(path)) {
        return usage("set changes an archive file in its place: standard input ('-') cannot be "
                     "changed (show - or sheet - read it)");
    }
    if (edits.empty()) {
        return usage("set needs at least one Label=value");
    }
    TCpgCodeplug codeplug;
    int exitCode = exOk;
    if (!loadOrReport(codeplug, path, exitCode)) {
        return exitCode;
    }
    TOptionEditor editor(codeplug);
    for (const std::string& edit : edits) {
        // Edits are applied in the order given, and the first one refused ends the command.
        if (!editor.apply(edit)) {
            return usage(editor.error());
        }
    }
    // Comes after the last edit and before corrections() is looked at, which decides below whether
    // anything is saved.
    editor.ok();
    // Corrections are printed even when they are allowed, so the user learns that a value differs
    // from the one typed.
    for (const Msg message : editor.corrections()) {
        std::cerr << cpgProgram << ": " << plainMessage(message) << "\n";
    }
    if (!editor.corrections().empty() && !allowCorrections) {
        std::cerr << cpgProgram << ": " << path
                  << " left as it was (--allow-corrections saves the corrected values)\n";
        return exCorrected;
    }
    if (const uint16_t status = codeplug.save(path); status != 0) {
        return fileError(path, status, codeplug.cause());
    }
    return exOk;
}

// Exit status 0 whether or not they differ; with statusOnDifference 1 when they do, as diff(1)
// and git diff --exit-code end.
int diff(const std::string& first, const std::string& second, bool statusOnDifference) {
    // Standard input can be read to its end just once, so a second "-" would find nothing left.
    if (fromInput(first) && fromInput(second)) {
        return usage("diff reads standard input ('-') for one of its archives, not both");
    }
    TCpgCodeplug a;
    TCpgCodeplug b;
    int exitCode = exOk;
    // The second archive is not loaded when the first fails, which leaves one message and one exit
    // status.
    if (!loadOrReport(a, first, exitCode) || !loadOrReport(b, second, exitCode)) {
        return exitCode;
    }
    const auto left = a.options();
    const auto right = b.options();
    std::string out;
    // Options are paired by their place in the two lists, relying on both codeplugs listing the
    // same fields in the same order. The double bound keeps the index within the shorter list.
    for (std::size_t i = 0; i < left.size() && i < right.size(); ++i) {
        // Stored values decide whether an option differs; the line then gives both in their shown
        // form, first archive first.
        if (left[i].value != right[i].value) {
            out += std::to_string(left[i].def->id()) + "\t" + utf8Text(left[i].group) + "\t" +
                   utf8Text(left[i].label) + "\t" + utf8Text(left[i].shownValue()) + "\t" +
                   utf8Text(right[i].shownValue()) + "\n";
        }
    }
    const int printed = printOut(out);
    // A failed output keeps its own status even when there are differences. Status 1 needs all
    // three: output written, --exit-code given and at least one line of differences.
    return printed == exOk && statusOnDifference && !out.empty() ? exDiffer : printed;
}

} // namespace

int runCpg(int argc, char** argv) {
    // Drops the program's name, so args[0] is the command.
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        return usage("no command");
    }
    const std::string& command = args[0];
    if (command == "--help" || command == "-h" || command == "--version") {
        // These stand alone: "--version show" is a usage error and prints no version.
        if (args.size() > 1) {
            return usage(command + " takes nothing after it");
        }
        return printOut(command == "--version"
                            ? std::string(cpgProgram) + " " + std::string(programVersion()) + "\n"
                            : std::string(usageText));
    }
    // The three groups of commands below parse their own options, and get all arguments including
    // the command's name.
    if (isPagerCommand(command)) {
        return runPagerCommand(args);
    }
    if (isRegistryCommand(command)) {
        return runRegistryCommand(args);
    }
    if (isPortsCommand(command)) {
        return runPortsCommand(args);
    }
    // Settled before any option is parsed, so an unknown command is named as such and not blamed
    // on its options.
    if (command != "show" && command != "sheet" && command != "set" && command != "diff") {
        return usage((command.starts_with('-') ? "unknown option " : "unknown command ") + command);
    }
    bool json = false;
    bool allowCorrections = false;
    bool exitCode = false;
    std::string printer;
    // Only the option belonging to this command is made known to the parser: --print is declared
    // for sheet, --json for show.
    TCpgOptions options(command);
    if (command == "show") {
        options.flag("--json", json);
    } else if (command == "sheet") {
        options.value("--print", printer);
    } else if (command == "set") {
        options.flag("--allow-corrections", allowCorrections);
    } else {
        options.flag("--exit-code", exitCode);
    }
    std::vector<std::string> operands;
    int exit = exOk;
    // Parsing starts at index 1, behind the command. It fills the variables registered above and
    // collects the operands; when it fails, `exit` holds the status to return.
    if (!options.parse(args, 1, operands, exit)) {
        return exit;
    }
    if (command == "show" && operands.size() == 1) {
        return show(operands[0], json);
    }
    if (command == "sheet" && operands.size() == 1) {
        return sheet(operands[0], printer);
    }
    if (command == "set" && !operands.empty()) {
        // The first operand is the archive and the rest are the edits. An empty list of edits is
        // let through, because set() has a clearer message for it.
        return set(operands[0], {operands.begin() + 1, operands.end()}, allowCorrections);
    }
    if (command == "diff" && operands.size() == 2) {
        return diff(operands[0], operands[1], exitCode);
    }
    // Reached when the command is known but the number of its operands fits none of the cases
    // above, such as diff with a single file.
    return usage("wrong number of operands for " + command);
}
