/*
 * Hands the command line to Hrz5_Ki__Main, whose result becomes the exit status.
 */
#include "Hrz5_Ki.h"

int main(int argc, char** argv) { return Hrz5_Ki__Main(argc, argv); }
