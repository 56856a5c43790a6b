#pragma once

#include <string>

namespace darbi::TextDigitChanger {

/// The interface's short form of a number: "99999", "123.46K", "1.50M". A million is still "1000.00K".
std::string Double2String(double number);

}  // namespace darbi::TextDigitChanger
