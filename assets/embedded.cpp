// Finding a file compiled into the executable by its name.
#include "assets/embedded.h"

namespace zorvane {

const TEmbeddedFile* FindEmbedded(std::string_view name) {
    // A few dozen files: a straight search costs nothing next to decoding them.
    for (const TEmbeddedFile* f = EmbeddedFiles; f->Name; ++f)
        if (name == f->Name) return f;
    return nullptr;
}

}  // namespace zorvane
