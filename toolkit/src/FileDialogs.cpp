// The dialog results and the replaceable dialogs behind chooseFileToOpen and
// chooseFileToSave.

#include "Platform.h"

namespace tk {

namespace {

// The installed dialogs live in a function-local static, so zenity dialogs are created on first
// use; setFileDialogs swaps this same pointer.
std::unique_ptr<FileDialogs>& installed() {
    static std::unique_ptr<FileDialogs> dialogs = std::make_unique<ZenityFileDialogs>();
    return dialogs;
}

}  // namespace

// A result succeeds only with a non-empty path, so an empty path stands for a cancelled or failed
// dialog.
FileDialogResult FileDialogResult::chosen(std::string path) {
    FileDialogResult result;
    result.succeeded_ = !path.empty();
    result.path_ = std::move(path);
    return result;
}

// Trailing slashes are dropped before taking the text after the last slash: "/a/b/" gives "b",
// while "/" stays and gives "".
std::string FileDialogResult::getChosenName() const {
    std::string path = path_;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::unique_ptr<FileDialogs> setFileDialogs(std::unique_ptr<FileDialogs> dialogs) {
    // A null argument installs zenity dialogs again, so getFileDialogs never dereferences null;
    // the swap hands back the previous dialogs.
    if (!dialogs) dialogs = std::make_unique<ZenityFileDialogs>();
    std::swap(installed(), dialogs);
    return dialogs;
}

FileDialogs& getFileDialogs() { return *installed(); }

FileDialogResult chooseFileToOpen(const std::string& title) { return getFileDialogs().openDialog(title); }

FileDialogResult chooseFileToSave(const std::string& defaultName, const std::string& message) {
    return getFileDialogs().saveDialog(defaultName, message);
}

}  // namespace tk
