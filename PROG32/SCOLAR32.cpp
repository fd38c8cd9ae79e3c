#include "PROG32/MainBlock.h"

int main(int argc, char** argv) { return RunProgram(argc, argv); }
