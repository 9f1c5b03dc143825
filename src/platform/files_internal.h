// The naming of the temporary files that the file services write before a replace, which the
// tests reach on their own (see files.h).
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The temporary name a file is written under before it replaces `name`:
// "NAME.<pid>-<8 hex digits>.tmp", new for every call and for every process, and never with
// the extension of the file it stands for, so no listing of function-set files shows it.
std::string TemporaryName(const std::string& name);
// The id of the process that made `name` with TemporaryName, or 0 when it is no such name.
long TemporaryNameOwner(std::string_view name);

}  // namespace platform
