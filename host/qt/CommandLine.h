// The arguments main() received, kept for ParamCount and ParamStr.
#pragma once

void KeepCommandLine(int argc, char** argv);
