/*
 * Hands the command line to vk::ConsoleMain and returns its result as the exit status.
 */
#include "shell/console_main.h"

int main(int argc, char** argv) { return vk::ConsoleMain(argc, argv); }
