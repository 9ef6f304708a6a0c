/*
 * Hands the command line to BatchMain and returns its exit code.
 */
#include "batch/batch_main.h"

int main(int argc, char** argv) { return vk::batch::BatchMain(argc, argv); }
