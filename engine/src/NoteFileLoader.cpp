/*
 * Keeps one process-wide loader that setNoteFileLoader replaces, and loadNoteFile calls it, giving
 * an empty sequence while none is installed.
 */
#include "engine/NoteFileLoader.h"

#include <utility>

namespace engine {

namespace {
NoteFileLoader& installedLoader() {
    static NoteFileLoader loader;
    return loader;
}
} // namespace

void setNoteFileLoader(NoteFileLoader loader) { installedLoader() = std::move(loader); }

FigureSequence loadNoteFile(const std::string& path) {
    if (!installedLoader()) return {};
    return installedLoader()(path);
}

} // namespace engine
