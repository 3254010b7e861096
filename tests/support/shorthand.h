#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace vorlan::test {

// The text of a .cmd file, from one line for each command: "gain; out y; in x; num 2". A command takes
// 3 lines of it and 3 more for each parameter.
inline std::string source(const std::vector<std::string>& commands) {
    std::string text;
    for (const std::string& command : commands) {
        std::istringstream fields(command);
        std::string mnemonic, parameters, type, value;
        std::getline(fields, mnemonic, ';');
        int count = 0;
        for (std::string field; std::getline(fields, field, ';'); ++count) {
            std::istringstream words(field + " ");
            std::getline(words >> type, value);
            parameters += "description\n" + type + "\n" + value + "\n";
        }
        text += "title\n" + mnemonic + "\n" + std::to_string(count) + "\n" + parameters;
    }
    return text;
}

}  // namespace vorlan::test
