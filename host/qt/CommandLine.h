// The arguments main() received, kept for ParamCount and ParamStr.
#pragma once

namespace scenik::host {

void KeepCommandLine(int argc, char** argv);

} // namespace scenik::host
