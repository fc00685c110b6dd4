#pragma once
#include "app/MyApp.h"

#include <memory>
#include <string>
#include <vector>

/// The entry script `main`: sets the resource search folders, then creates the application
/// object and runs its first scene inside a protected call. Returns the running application,
/// or null after printing the error when anything failed (the caller then exits non-zero).
/// options.director must be set up (screen and fit) already.
std::unique_ptr<MyApp> mainEntry(MyAppOptions options);

/// The folders mainEntry appends before the application object exists (16: "src/", "res/",
/// the writable "upd/", the layouts, ten picture folders and the two "res/ellory/" ones).
std::vector<std::string> mainSearchFolders(const std::string& writableFolder);
