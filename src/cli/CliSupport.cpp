#include "CliSupport.h"

#include <algorithm>
#include <cstdio>

#include "Checksums.h"
#include "CodeplugFile.h"
#include "Messages.h"
#include "Password.h"

CliArgs parseCliArgs(int argc, char** argv, const std::vector<std::string>& allowed) {
  CliArgs args;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.size() > 1 && arg[0] == '-') {
      if (std::find(allowed.begin(), allowed.end(), arg) == allowed.end()) {
        args.error = "unknown option " + arg;
        return args;
      }
      bool* const flag = arg == "--all"       ? &args.all
                         : arg == "--radio"   ? &args.radio
                         : arg == "--replace" ? &args.replace
                         : arg == "--verify"  ? &args.verify
                                              : nullptr;
      if (flag != nullptr) {
        *flag = true;
        continue;
      }
      if (i + 1 >= argc) {
        args.error = "option " + arg + " needs a value";
        return args;
      }
      const std::string value = argv[++i];
      if (arg == "-o") args.output = value;
      else if (arg == "--password") args.password = value;
      else if (arg == "--port") {
        if (!args.port) args.port = value;
        args.ports.push_back(value);
      } else if (arg == "--trace") args.trace = value;
      else if (arg == "--lang") args.lang = value;
      else if (arg == "--radio-id") args.radioId = value;
    } else {
      args.positional.push_back(arg);
    }
  }
  return args;
}

void printMessage(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out.push_back(text[i]);
  }
  std::fprintf(stderr, "%s\n", out.c_str());
}

void printMessage(const BiText& message) { printMessage(std::string(message.en)); }

bool passwordGate(const ImageBytes& image, const std::optional<std::string>& password) {
  if (!hasPassword(image)) return true;
  if (password && passwordMatches(image, *password)) return true;
  printMessage(FileErrors::kPassword);
  return false;
}

bool openCodeplugChecked(const std::string& path, const std::optional<std::string>& password, ImageBytes& out) {
  ImageBytes loaded{};
  switch (readCodeplugFileChecked(path, loaded)) {
    case FileStatus::CannotOpen: printMessage(FileErrors::kCannotOpen); return false;
    case FileStatus::BadFormat: printMessage(FileErrors::kBadFormat); return false;
    case FileStatus::Ok: break;
  }
  if (!passwordGate(loaded, password)) return false;
  out = loaded;
  return true;
}

bool saveCodeplugAs(const std::string& path, ImageBytes& image) {
  UpdateChecksums(image);
  if (writeCodeplugFile(path, image)) return true;
  printMessage(FileErrors::kCannotSave);
  return false;
}

int usageError(const std::string& text) {
  std::fprintf(stderr, "keltra-cli: %s\n", text.c_str());
  std::fprintf(stderr,
               "usage: keltra-cli info FILE [--password TEXT]\n"
               "       keltra-cli save IN -o OUT [--password TEXT]\n"
               "       keltra-cli show FILE [--lang en|zh] [--password TEXT]\n"
               "       keltra-cli apply FILE CHANGES|- -o OUT [--replace] [--radio-id N] [--password TEXT]\n"
               "       keltra-cli report FILE -o OUT.pdf [--lang en|zh] [--password TEXT]\n"
               "       keltra-cli diff A B [--lang en|zh] [--password TEXT]\n"
               "       keltra-cli diff A --radio [--port DEV] [--lang en|zh] [--password TEXT]\n"
               "       keltra-cli ports\n"
               "       keltra-cli read [--port DEV] -o FILE [--password TEXT] [--trace FILE]\n"
               "       keltra-cli write [--port DEV] FILE [--password TEXT] [--trace FILE] [--verify]\n"
               "       keltra-cli clone [--port DEV]... [--all] FILE [--password TEXT] [--trace FILE] [--verify]\n"
               "       keltra-cli backups [SERIAL]\n"
               "       keltra-cli doctor [--port DEV]\n");
  return kExitUsage;
}
