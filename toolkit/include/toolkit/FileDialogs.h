#pragma once
// Modal open and save dialogs behind a replaceable interface. The calls block
// the main thread until the dialog closes, so no frame runs meanwhile.

#include <memory>
#include <string>

namespace tk {

// What a dialog returned: a chosen path, or nothing (cancelled or failed).
class FileDialogResult {
public:
    FileDialogResult() = default;
    // A result for a chosen path.
    static FileDialogResult chosen(std::string path);
    // A cancelled or failed dialog.
    static FileDialogResult cancelled() { return {}; }

    // True when a file was chosen.
    bool succeeded() const { return succeeded_; }
    // The full path chosen ("" when not succeeded).
    const std::string& getChosenPath() const { return path_; }
    // The last component of the chosen path ("" when not succeeded).
    std::string getChosenName() const;

private:
    bool succeeded_ = false;
    std::string path_;
};

// The dialogs the toolkit shows; tests install a fake with setFileDialogs.
class FileDialogs {
public:
    FileDialogs() = default;
    FileDialogs(const FileDialogs&) = delete;
    FileDialogs& operator=(const FileDialogs&) = delete;
    virtual ~FileDialogs() = default;

    // chooseFileToOpen: shows a modal dialog to pick an existing file; blocks until it closes.
    virtual FileDialogResult openDialog(const std::string& title) = 0;
    // chooseFileToSave: shows a modal dialog to pick a file name to write, offering
    // `defaultName`, with `message` as its title; blocks until it closes.
    virtual FileDialogResult saveDialog(const std::string& defaultName, const std::string& message) = 0;
};

// The desktop's dialogs through the zenity program, run as a child process with an
// argument vector (no shell). With no display or no zenity the dialog reports
// failure and logs a warning that says what is missing.
class ZenityFileDialogs : public FileDialogs {
public:
    // `program` is looked up on PATH unless it contains a '/'.
    explicit ZenityFileDialogs(std::string program = "zenity");
    FileDialogResult openDialog(const std::string& title) override;
    FileDialogResult saveDialog(const std::string& defaultName, const std::string& message) override;

private:
    std::string program_;
};

}  // namespace tk
