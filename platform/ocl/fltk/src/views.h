// One maker per kind of control and canvas (frames: frameviews.h); each returns the view placed at the given widget rectangle.
#pragma once

#include "view.h"

#include <memory>

class IBitmapControl;
class ICanvas;
class ICheckBox;
class IEntryField;
class IGroupBox;
class IIconControl;
class IListBox;
class IMultiLineEdit;
class INotebook;
class IPushButton;
class IStaticText;
class ITextSpinButton;

std::unique_ptr<View> makeCanvasView(ICanvas& canvas, const IRectangle& place);
std::unique_ptr<View> makeNotebookView(INotebook& notebook, const IRectangle& place);
// Turns to the page that many pages on (back when negative); at the first and last page nothing.
void turnNotebookPage(INotebook& notebook, int step);
std::unique_ptr<View> makePushButtonView(IPushButton& button, const IRectangle& place);
std::unique_ptr<View> makeCheckBoxView(ICheckBox& checkBox, const IRectangle& place);
std::unique_ptr<View> makeEntryFieldView(IEntryField& field, const IRectangle& place);
std::unique_ptr<View> makeStaticTextView(IStaticText& text, const IRectangle& place);
std::unique_ptr<View> makeGroupBoxView(IGroupBox& groupBox, const IRectangle& place);
std::unique_ptr<View> makeIconView(IIconControl& icon, const IRectangle& place);
std::unique_ptr<View> makeBitmapView(IBitmapControl& bitmap, const IRectangle& place);
std::unique_ptr<View> makeListBoxView(IListBox& list, const IRectangle& place);
std::unique_ptr<View> makeSpinButtonView(ITextSpinButton& spinButton, const IRectangle& place);
std::unique_ptr<View> makeEditorView(IMultiLineEdit& editor, const IRectangle& place);
