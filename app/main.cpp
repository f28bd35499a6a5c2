// Kelvamor: hinge and servo moments of a model aircraft control flap.
#include "app/startup.h"

int main(int argc, char** argv) { return kelvamor::KelvamorMain(argc, argv); }
