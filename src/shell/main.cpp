// vorlan [LIST.RUN]
#include <QApplication>
#include <QScreen>
#include <string>

#include "commands/all_commands.h"
#include "shell/main_window.h"
#include "shell/termination.h"

int main(int argc, char* argv[]) {
    using namespace vorlan;

    const QApplication application(argc, argv);  // takes out the toolkit's own options
    QApplication::setApplicationName("Vorlan");

    // All the rest is one path, so a name with blanks needs no quotes.
    std::string command_line;
    for (int k = 1; k < argc; ++k) command_line += concat(" ", argv[k]);

    frmKelto mainform(all_commands(), program_folder(), QApplication::primaryScreen()->size());
    // A shutdown, a closed terminal and Ctrl+C end the program as closing its window does.
    const TerminationRequests requests([&] { mainform.close(); });
    mainform.start_up(command_line);
    return QApplication::exec();
}
