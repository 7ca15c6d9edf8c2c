// The class library's error: an exception that carries a text.
#pragma once

#include "ocl/istring.h"

#include <exception>

class IException : public std::exception {
public:
    explicit IException(IString text) : text_(std::move(text)) {}
    const IString& text() const { return text_; }
    const char* what() const noexcept override { return text_.c_str(); }

private:
    IString text_;
};
