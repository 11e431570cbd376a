/*
 * Gathers facts about this Linux computer. The texts are filled once in the constructor from the
 * host name, the user's account, the folder functions, uname, the display mode and /proc/cpuinfo.
 * The figures are read at each call from sysinfo, getrlimit, /proc/self/status, sysconf and the
 * CPU affinity set. Properties() turns all of them into name and value strings.
 */
#include "setup/tgameinfo.h"

#include <pwd.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <optional>

#include "platform/displaymode.h"
#include "platform/folders.h"

namespace qvl {
namespace {

std::string WithoutSlash(std::string folder) {
    // Drops one trailing slash but keeps the root: "/home/u/" becomes "/home/u", and "/" stays
    // "/".
    if (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

std::string HostName() {
    char name[256] = {};
    // The zeroed buffer and the size less one keep the last byte zero, so a truncated name is
    // still terminated; a failed call gives an empty name.
    return ::gethostname(name, sizeof name - 1) == 0 ? std::string(name) : std::string();
}

const passwd* ThisUser(std::vector<char>& buffer, passwd& entry) {
    passwd* found = nullptr;
    // The returned entry points into buffer and entry, which the caller owns and must keep alive
    // while it reads the result. No matching account, or a buffer too small, gives null.
    buffer.resize(16384);
    return ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 ? found
                                                                                       : nullptr;
}

// The owner's full name: the first field of the account's comment.
std::string FullName(const passwd* user) {
    if (user == nullptr || user->pw_gecos == nullptr) {
        return {};
    }
    const std::string gecos = user->pw_gecos;
    // Without a comma, find gives npos and the whole field is kept: "Full Name,Room 4,," gives
    // "Full Name".
    return gecos.substr(0, gecos.find(','));
}

// The first value of a "key : value" line of /proc/cpuinfo.
std::string CpuInfo(const std::string& key) {
    std::ifstream in("/proc/cpuinfo");
    for (std::string line; std::getline(in, line);) {
        const std::size_t colon = line.find(':');
        // The key must start the line and be followed only by spaces or tabs up to the colon:
        // "vendor_id\t: x" matches, "vendor_id2 : x" does not.
        if (colon == std::string::npos || line.compare(0, key.size(), key) != 0 ||
            line.find_first_not_of(" \t", key.size()) != colon) {
            continue;
        }
        const std::size_t value = line.find_first_not_of(' ', colon + 1);
        // The first matching line wins, so with many processors this is the first one's value; an
        // empty value gives an empty string.
        return value == std::string::npos ? std::string() : line.substr(value);
    }
    return {};
}

// "major.minor (patch.version)" from the kernel's release and version.
std::string KernelVersion(const utsname& names) {
    int major = 0;
    int minor = 0;
    int patch = 0;
    // Fields the release lacks stay 0: release "5.15.2-x" with version "#1 SMP" gives "5.15 (2.#1
    // SMP)".
    std::sscanf(names.release, "%d.%d.%d", &major, &minor, &patch);
    return std::to_string(major) + "." + std::to_string(minor) + " (" + std::to_string(patch) +
           "." + names.version + ")";
}

struct sysinfo Memory() {
    // Zero-initialised, so unset fields read as 0; dwMemoryLoad turns a zero total into 0.
    struct sysinfo info {};
    ::sysinfo(&info);
    return info;
}

std::uint64_t KiB(unsigned long amount, unsigned unit) {
    // The product is taken in 64 bits before the shift, and a unit of 0 counts as 1: 2,000,000
    // units of 4096 bytes are 8,192,000,000 bytes, or 8,000,000 KiB.
    return (static_cast<std::uint64_t>(amount) * (unit == 0 ? 1 : unit)) >> 10;
}

// The address space this process may use: its limit, else what the machine
// addresses (47 bits on the usual 64-bit systems).
std::uint64_t AddressSpaceKiB() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        return static_cast<std::uint64_t>(limit.rlim_cur) >> 10;
    }
    // Without a limit this is 2^47 bytes, 137,438,953,472 KiB, on 64-bit builds, and otherwise 3
    // GiB, 3,145,728 KiB.
    return sizeof(void*) == 8 ? (std::uint64_t{1} << 47) >> 10 : (std::uint64_t{3} << 30) >> 10;
}

std::uint64_t UsedAddressSpaceKiB() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);) {
        unsigned long long kib = 0;
        // Whitespace in the format matches the spaces or tabs after "VmSize:"; no such line gives
        // 0.
        if (std::sscanf(line.c_str(), "VmSize: %llu kB", &kib) == 1) {
            return kib;
        }
    }
    return 0;
}

}  // namespace

TGameInfo::TGameInfo()
    : computerName_(HostName()),
      winDir_(WithoutSlash(WindowsDir())),
      sysDir_("/usr/lib"),
      deskDir_(WithoutSlash(DesktopDir())),
      progDir_(WithoutSlash(ProgramFilesDir())),
      menuProgDir_(WithoutSlash(ApplicationsDir())),
      menuDir_(WithoutSlash(ApplicationsDir())),
      cpuVendor_(CpuInfo("vendor_id")) {
    std::vector<char> buffer;
    passwd entry{};
    const passwd* user = ThisUser(buffer, entry);
    userName_ = user != nullptr ? user->pw_name : "";
    regOwner_ = FullName(user);
    utsname names{};
    if (::uname(&names) == 0) {
        osVersion_ = KernelVersion(names);
        osPlatform_ = names.sysname;
    }
    if (const std::optional<DisplayMode> mode = CurrentDisplayMode()) {
        // For example "1920,1080". Without a display mode, both this and bitsPixel_ stay empty.
        dispResu_ = std::to_string(mode->width) + "," + std::to_string(mode->height);
        bitsPixel_ = std::to_string(mode->bitsPerPixel);
    }
    if (cpuVendor_.empty()) {
        // When /proc/cpuinfo has no vendor_id line, the implementer line is used; with neither,
        // the vendor stays empty.
        cpuVendor_ = CpuInfo("CPU implementer");
    }
}

std::uint32_t TGameInfo::dwMemoryLoad() const {
    const struct sysinfo info = Memory();
    if (info.totalram == 0) {
        return 0;
    }
    const unsigned long available = info.freeram + info.bufferram;
    // Free plus buffer memory counts as available, and the units cancel. Total 8000 with 2000
    // available gives 100 - 25 = 75; flooring the available share rounds the load up.
    return static_cast<std::uint32_t>(100 - available * 100 / info.totalram);
}

std::uint64_t TGameInfo::dwTotalPhys() const {
    const struct sysinfo info = Memory();
    return KiB(info.totalram, info.mem_unit);
}

std::uint64_t TGameInfo::dwAvailPhys() const {
    const struct sysinfo info = Memory();
    return KiB(info.freeram + info.bufferram, info.mem_unit);
}

std::uint64_t TGameInfo::dwTotalPageFile() const {
    const struct sysinfo info = Memory();
    return KiB(info.totalswap, info.mem_unit);
}

std::uint64_t TGameInfo::dwAvailPageFile() const {
    const struct sysinfo info = Memory();
    return KiB(info.freeswap, info.mem_unit);
}

std::uint64_t TGameInfo::dwTotalVirtual() const {
    return AddressSpaceKiB();
}

std::uint64_t TGameInfo::dwAvailVirtual() const {
    const std::uint64_t total = AddressSpaceKiB();
    const std::uint64_t used = UsedAddressSpaceKiB();
    // Used above the total gives 0 instead of wrapping.
    return used < total ? total - used : 0;
}

std::uint32_t TGameInfo::PageSize() const {
    return static_cast<std::uint32_t>(::sysconf(_SC_PAGESIZE));
}

std::uint64_t TGameInfo::ActiveProcessorMask() const {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) != 0) {
        return 0;
    }
    std::uint64_t mask = 0;
    for (int cpu = 0; cpu < 64; ++cpu) {
        // Only CPUs 0 to 63 fit: with CPUs 0, 1 and 3 allowed, the mask is 11. A failed affinity
        // call gives 0.
        mask |= CPU_ISSET(cpu, &set) ? std::uint64_t{1} << cpu : 0;
    }
    return mask;
}

std::uint32_t TGameInfo::NumberOfProcessors() const {
    // Counts online processors, not the affinity set, so it can exceed the bits set in
    // ActiveProcessorMask.
    return static_cast<std::uint32_t>(::sysconf(_SC_NPROCESSORS_ONLN));
}

// The processor type codes programs have long printed: 386, 486, 586 for
// the 32-bit PC processors, 8664 for the 64-bit ones, 0 for others.
std::uint32_t TGameInfo::ProcessorType() const {
    utsname names{};
    if (::uname(&names) != 0) {
        return 0;
    }
    const std::string machine = names.machine;
    if (machine == "x86_64") {
        return 8664;
    }
    if (machine.size() == 4 && machine[0] == 'i' && machine.compare(2, 2, "86") == 0) {
        // "i386" gives 3*100+86 = 386 and "i486" gives 486, while "i586" and "i686" both give 586.
        return machine[1] >= '5' ? 586 : static_cast<std::uint32_t>((machine[1] - '0') * 100 + 86);
    }
    return 0;
}

// Memory is handed out to programs page by page.
std::uint32_t TGameInfo::AllocationGranularity() const {
    return PageSize();
}

std::vector<std::pair<std::string, std::string>> TGameInfo::Properties() const {
    // Each figure is read afresh here, so two calls can return different values.
    return {
        {"ComputerName", computerName_},
        {"UserName", userName_},
        {"WinDir", winDir_},
        {"SysDir", sysDir_},
        {"DeskDir", deskDir_},
        {"ProgDir", progDir_},
        {"MenuProgDir", menuProgDir_},
        {"MenuDir", menuDir_},
        {"RegOwner", regOwner_},
        {"RegCompany", regCompany_},
        {"OSVersion", osVersion_},
        {"OSPlatform", osPlatform_},
        {"DispResu", dispResu_},
        {"DirectXvs", directXvs_},
        {"BitsPixel", bitsPixel_},
        {"CPUvendor", cpuVendor_},
        {"dwMemoryLoad", std::to_string(dwMemoryLoad())},
        {"dwTotalPhys", std::to_string(dwTotalPhys())},
        {"dwAvailPhys", std::to_string(dwAvailPhys())},
        {"dwTotalPageFile", std::to_string(dwTotalPageFile())},
        {"dwAvailPageFile", std::to_string(dwAvailPageFile())},
        {"dwTotalVirtual", std::to_string(dwTotalVirtual())},
        {"dwAvailVirtual", std::to_string(dwAvailVirtual())},
        {"PageSize", std::to_string(PageSize())},
        {"ActiveProcessorMask", std::to_string(ActiveProcessorMask())},
        {"NumberOfProcessors", std::to_string(NumberOfProcessors())},
        {"ProcessorType", std::to_string(ProcessorType())},
        {"AllocationGranularity", std::to_string(AllocationGranularity())},
    };
}

}  // namespace qvl
