#pragma once
#include <optional>
#include <string>
#include <utility>

namespace eng {

/// The outcome of a platform call that can fail on outside input: empty error means success.
/// The message names the file, key or address involved so a log line is enough to act on.
struct Status {
    std::string error;

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }

    static Status success() { return {}; }
    static Status failure(std::string message) { return Status{std::move(message)}; }
};

/// A value or the message saying why there is none.
template <class T>
struct Result {
    std::optional<T> value;
    std::string error;

    bool ok() const { return value.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& operator*() const { return *value; }
    T& operator*() { return *value; }
    const T* operator->() const { return &*value; }

    static Result success(T v) { return Result{std::move(v), {}}; }
    static Result failure(std::string message) { return Result{std::nullopt, std::move(message)}; }
};

}  // namespace eng
