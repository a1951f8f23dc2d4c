// Entry point of the sniper executable: hands the arguments to the command line.
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

int main(int argc, char** argv) {
    return app::CommandLine(std::vector<std::string>(argv + 1, argv + argc)).Run(std::cout, std::cerr);
}
