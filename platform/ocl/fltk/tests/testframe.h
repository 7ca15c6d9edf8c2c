// A frame with one control of each kind, laid out like the front end's pages, on which the
// window tests act. Every control reports its notifications into one log.
#pragma once

#include "ocl/buttons.h"
#include "ocl/dialogs.h"
#include "ocl/frame.h"
#include "ocl/imagecontrols.h"
#include "ocl/listbox.h"
#include "ocl/multilineedit.h"
#include "ocl/notebook.h"
#include "ocl/spinbutton.h"
#include "ocl/textcontrols.h"
#include "testparts.h"

#include <memory>
#include <string>
#include <vector>

class TestFrame {
public:
    static constexpr unsigned long frameId = 15001;
    TestFrame();
    ~TestFrame();

    void makeFirstPage();  // built with the frame
    void makeSecondPage();     // the page handler builds it on the first turn

    std::vector<std::string> log;

    IFrameWindow frame;
    ICanvas client;
    INotebook notebook;
    IVBPageHandler<TestFrame> pageHandler{this};
    IVBNotebookPage firstPage{&notebook};
    IVBNotebookPage secondPage{&notebook};
    ICanvas firstCanvas;
    IBitmapControl banner;
    IStaticText nameLabel;
    IEntryField nameEntry;
    IEntryField programEntry;
    IGroupBox options;
    ICheckBox fullScreen;
    ITextSpinButton memory;
    IListBox mounts;
    IIconControl icon;
    IPushButton loadIcon;
    IMultiLineEdit editor;
    IStaticText tempDir;
    IEntryField currentFile;
    IEntryField hiddenEntry;
    IPushButton ask;
    IPushButton save;
    std::unique_ptr<ICanvas> secondCanvas;
    std::unique_ptr<ITextSpinButton> drive;

    IMessageBox messageBox{&frame};
    IVBFileDialog saveDialog{&frame};

private:
    void watch(IStandardNotifier& source, const std::string& name, std::vector<INotificationId> ids);
    std::vector<std::unique_ptr<IObserver>> observers_;
};
