/*
 * Hands the command line to runProgram and returns its result.
 */
#include "app/Velmora.h"

int main(int argc, char *argv[])
{
    return velmora::runProgram(argc, argv);
}
