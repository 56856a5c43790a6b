/*
 * Passes the arguments after the program's name to RunProgram and exits with its result.
 */
#include <iostream>

#include "app/command_line.h"

int main(int argc, char** argv) { return darbi::RunProgram({argv + 1, argv + argc}, std::cout, std::cerr); }
