#pragma once

#include <exception>
#include <string>

namespace pedido {

// A failure as the tool reports it: the class name the user sees ("EConvertError",
// "EZIBSQLException", ...) and the message, both UTF-8. Subclasses only fix the class name;
// catch sites that print use className() and message().
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : Exception("Exception", std::move(message)) {}

  const std::string& className() const noexcept { return className_; }
  const std::string& message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 protected:
  Exception(std::string className, std::string message)
      : className_(std::move(className)), message_(std::move(message)) {}

 private:
  std::string className_;
  std::string message_;
};

// Declares `class Name : public Base` whose instances report the class name "Name".
#define PEDIDO_DECLARE_EXCEPTION(Name, Base)                                \
  class Name : public Base {                                                \
   public:                                                                  \
    explicit Name(std::string message) : Base(#Name, std::move(message)) {} \
                                                                            \
   protected:                                                               \
    Name(std::string className, std::string message)                        \
        : Base(std::move(className), std::move(message)) {}                 \
  }

PEDIDO_DECLARE_EXCEPTION(EConvertError, Exception);

}  // namespace pedido
