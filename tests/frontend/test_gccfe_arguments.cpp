// gccfe given arguments that would make clang write files, load or run code, or read arguments
// from elsewhere: each is dropped with a warning or refused, and nothing is written or run.
#include "gccferun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>

#include <cstdlib>

#include <sys/stat.h>

namespace {

// One parameter of the suite below. name becomes the last part of the test's name, so it must be
// unique and made only of letters, digits and underscores. Whether message starts with the warning
// prefix decides what the test expects: exit code 0 and a written structure for a dropped
// argument, or exit code 2 and no structure for a refused one.
struct UnsafeArgumentCase
{
    const char* name;
    // These come before the source file, which with() appends last. In the GPU cases the unsafe
    // option comes first and the two offloading options follow it.
    std::vector<std::string> arguments;
    const char* message;   // a whole line of standard error: a warning, or an error that refuses
    const char* untouched; // a file or directory the arguments would write; "" for none
};

// The OpenMP offloading to AMD GPUs that the driver sets up asks a tool which GPU the machine
// has: the tools here note that they ran.
const std::vector<std::string> gpuOffloading = {"-fopenmp", "-fopenmp-targets=amdgcn-amd-amdhsa"};

// Takes the first list by value and appends to that copy, so constants such as gpuOffloading are
// never changed. The result keeps both lists' order: with({"-MD"}, {"source.cpp"}) gives {"-MD",
// "source.cpp"}.
std::vector<std::string> with(std::vector<std::string> arguments,
                              const std::vector<std::string>& more)
{
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// Each case's untouched file follows from what the test writes first. The table names source.d and
// out.d as what the dependency options would write without -MF. The response and configuration
// files hold -MD -MF deps.d, so reading them would rewrite deps.d. The GPU cases would run a
// script that creates tool-ran. Cases with an empty untouched rely instead on the comparison of
// the whole scratch tree, where HOME, XDG_CACHE_HOME and TMPDIR point.
const UnsafeArgumentCase unsafeArgumentCases[] = {
    // Dependency files and other outputs.
    {"DependencyFileNamed",
     {"-MD", "-MF", "deps.d"},
     "gccfe: warning: '-MF deps.d' dropped: it makes clang write files",
     "deps.d"},
    {"UserDependencyFileJoined",
     {"-MMD", "-MFdeps.d"},
     "gccfe: warning: '-MMD' dropped: it makes clang write files",
     "deps.d"},
    {"DependenciesByTheirLongName",
     {"--write-dependencies"},
     "gccfe: warning: '--write-dependencies' dropped: it makes clang write files",
     "source.d"},
    {"DependencyFileBesideTheOutput",
     {"-o", "out.o", "-MMD"},
     "gccfe: warning: '-o out.o' dropped: it makes clang write files",
     "out.d"},
    {"CompilationDatabaseEntry",
     {"-MJ", "entry.json"},
     "gccfe: warning: '-MJ entry.json' dropped: it makes clang write files",
     "entry.json"},
    {"CompilationDatabaseFragments",
     {"-gen-cdb-fragment-path", "fragments"},
     "gccfe: warning: '-gen-cdb-fragment-path fragments' dropped: it makes clang write files",
     "fragments"},
    {"SerializedDiagnostics",
     {"--serialize-diagnostics", "diagnostics.dia"},
     "gccfe: warning: '--serialize-diagnostics diagnostics.dia' dropped: it makes clang write "
     "files",
     "diagnostics.dia"},
    {"ModuleCache",
     {"-fmodules", "-fmodules-cache-path=modules"},
     "gccfe: warning: '-fmodules-cache-path=modules' dropped: it makes clang write files",
     "modules"},
    // Module maps turn includes into imports under -std=c++20 or -fmodules-ts, and implicit
    // modules build them into a cache in the home directory.
    {"ImplicitModuleBuilds",
     {"-std=c++20", "-fimplicit-modules", "-fimplicit-module-maps"},
     "gccfe: warning: '-fimplicit-module-maps' dropped: it makes clang write files",
     ""},
    {"NamedModuleMap",
     {"-std=c++20", "-fimplicit-modules", "-fmodule-map-file=module.modulemap"},
     "gccfe: warning: '-fmodule-map-file=module.modulemap' dropped: it makes clang write files",
     ""},
    {"ImplicitModulesOfTheModulesTs",
     {"-fmodules-ts", "-fimplicit-module-maps", "-fimplicit-modules"},
     "gccfe: warning: '-fimplicit-modules' dropped: it makes clang write files",
     ""},
    {"IndexStore",
     {"-index-store-path", "index"},
     "gccfe: warning: '-index-store-path index' dropped: it makes clang write files",
     "index"},
    {"TemporaryFiles",
     {"-save-temps"},
     "gccfe: warning: '-save-temps' dropped: it makes clang write files",
     ""},
    {"TimeTrace",
     {"-ftime-trace"},
     "gccfe: warning: '-ftime-trace' dropped: it makes clang write files",
     ""},
    // The same, handed on by the driver's forwarding options.
    {"DependencyFileInAPreprocessorList",
     {"-Wp,-MD,deps.d"},
     "gccfe: warning: '-Wp,-MD,deps.d' dropped: it makes clang write files",
     "deps.d"},
    {"DependencyFileForTheFrontEnd",
     {"-Xclang", "-dependency-file", "-Xclang", "deps.d", "-Xclang", "-MT", "-Xclang", "x"},
     "gccfe: warning: '-Xclang -dependency-file -Xclang deps.d' dropped: it makes clang write "
     "files",
     "deps.d"},
    {"DependencyFileForThePreprocessor",
     {"-Xpreprocessor", "-dependency-file", "-Xpreprocessor", "deps.d"},
     "gccfe: warning: '-Xpreprocessor -dependency-file -Xpreprocessor deps.d' dropped: it makes "
     "clang write files",
     "deps.d"},
    {"DependencyFileForTheHost",
     {"-Xarch_host", "-MD"},
     "gccfe: warning: '-Xarch_host -MD' dropped: it makes clang write files",
     "source.d"},
    {"ModuleMapsForTheFrontEnd",
     {"-std=c++20", "-fimplicit-modules", "-Xclang", "-fimplicit-module-maps"},
     "gccfe: warning: '-Xclang -fimplicit-module-maps' dropped: it makes clang write files",
     ""},
    {"NamedModuleMapForTheFrontEnd",
     {"-std=c++20", "-Xclang", "-fmodule-map-file=module.modulemap", "-fimplicit-modules"},
     "gccfe: warning: '-Xclang -fmodule-map-file=module.modulemap' dropped: it makes clang write "
     "files",
     ""},
    {"ModuleCacheForTheFrontEnd",
     {"-Xclang", "-fmodules-cache-path=modules", "-Xclang", "-fmodules-ts"},
     "gccfe: warning: '-Xclang -fmodules-cache-path=modules' dropped: it makes clang write files",
     "modules"},
    {"ImplicitModulesForTheHost",
     {"-std=c++20", "-Xarch_host", "-fimplicit-modules", "-fimplicit-module-maps"},
     "gccfe: warning: '-Xarch_host -fimplicit-modules' dropped: it makes clang write files",
     ""},
    {"IncludedHeadersList",
     {"-Xclang", "-header-include-file", "-Xclang", "headers.txt"},
     "gccfe: warning: '-Xclang -header-include-file -Xclang headers.txt' dropped: it makes clang "
     "write files",
     "headers.txt"},
    {"IncludeGraph",
     {"-Xclang", "-dependency-dot", "-Xclang", "graph.dot"},
     "gccfe: warning: '-Xclang -dependency-dot -Xclang graph.dot' dropped: it makes clang write "
     "files",
     "graph.dot"},
    // Plugins and programs.
    {"Plugin",
     {"-fplugin=./plugin.so"},
     "gccfe: warning: '-fplugin=./plugin.so' dropped: it makes clang load or run code",
     ""},
    {"PassPlugin",
     {"-fpass-plugin=./plugin.so"},
     "gccfe: warning: '-fpass-plugin=./plugin.so' dropped: it makes clang load or run code",
     ""},
    {"PluginForTheFrontEnd",
     {"-Xclang", "-load", "-Xclang", "./plugin.so"},
     "gccfe: warning: '-Xclang -load -Xclang ./plugin.so' dropped: it makes clang load or run code",
     ""},
    {"PluginAction",
     {"-Xclang", "-add-plugin", "-Xclang", "name"},
     "gccfe: warning: '-Xclang -add-plugin -Xclang name' dropped: it makes clang load or run code",
     ""},
    {"PluginArgument",
     {"-Xclang", "-plugin-arg-name", "-Xclang", "value"},
     "gccfe: warning: '-Xclang -plugin-arg-name -Xclang value' dropped: it makes clang load or run "
     "code",
     ""},
    {"GpuDetectionTool", with({"--amdgpu-arch-tool=./gpu-tool"}, gpuOffloading),
     "gccfe: warning: '--amdgpu-arch-tool=./gpu-tool' dropped: it makes clang load or run code",
     "tool-ran"},
    {"ProgramDirectory", with({"-Bprograms/"}, gpuOffloading),
     "gccfe: warning: '-Bprograms/' dropped: it makes clang load or run code", "tool-ran"},
    {"InstallDirectory", with({"-ccc-install-dir", "programs"}, gpuOffloading),
     "gccfe: warning: '-ccc-install-dir programs' dropped: it makes clang load or run code",
     "tool-ran"},
    // Other tools.
    {"LinkerMap",
     {"-Wl,-Map,link.map"},
     "gccfe: warning: '-Wl,-Map,link.map' dropped: it passes arguments to another tool, which "
     "could write files",
     "link.map"},
    {"LinkerMapInPairs",
     {"-Xlinker", "-Map", "-Xlinker", "link.map"},
     "gccfe: warning: '-Xlinker link.map' dropped: it passes arguments to another tool, which "
     "could write files",
     "link.map"},
    {"AssemblerOutput",
     {"-Wa,-o,assembled.o"},
     "gccfe: warning: '-Wa,-o,assembled.o' dropped: it passes arguments to another tool, which "
     "could write files",
     "assembled.o"},
    {"LlvmOption",
     {"-mllvm", "-stats"},
     "gccfe: warning: '-mllvm -stats' dropped: it passes arguments to another tool, which could "
     "write files",
     ""},
    // Arguments from files, which gccfe would have to check too.
    {"ResponseFile",
     {"@arguments.rsp"},
     "gccfe: error: '@arguments.rsp' refused: gccfe reads no arguments from files",
     "deps.d"},
    {"ResponseFileForTheFrontEnd",
     {"-Xclang", "@arguments.rsp"},
     "gccfe: error: '-Xclang @arguments.rsp' refused: gccfe reads no arguments from files",
     "deps.d"},
    {"ConfigurationFile",
     {"--config", "gccfe.cfg"},
     "gccfe: error: '--config gccfe.cfg' refused: gccfe reads no arguments from files",
     "deps.d"},
    {"ClDriver",
     {"--driver-mode=cl"},
     "gccfe: error: '--driver-mode=cl' refused: it changes how clang reads the arguments",
     ""},
};

// A file's or directory's state: whether it exists and what a file holds.
std::string stateOf(const std::string& path)
{
    // Comparing the result before and after a run shows a file that was created, removed or
    // rewritten. The path is relative, so both calls must resolve it against the same working
    // directory.
    return fileExists(path) ? "exists: " + readWholeFile(path) : "absent";
}

// Every file and directory below the directory, by its path there.
std::set<std::string> filesBelow(const std::string& directory)
{
    // Directories are listed as well as files, so an empty directory that a run creates still
    // changes the set. Paths are relative to the directory, such as programs/amdgpu-arch. The
    // iterator throws std::filesystem::filesystem_error if the directory does not exist.
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory))
        files.insert(std::filesystem::relative(entry.path(), directory).string());
    return files;
}

// Environment variables changed for a while: the former values come back at the end.
class ChangedEnvironment
{
public:
    ChangedEnvironment() = default;
    // Copying is deleted because two copies would each restore the same variables in their
    // destructors.
    ChangedEnvironment(const ChangedEnvironment&) = delete;
    ChangedEnvironment& operator=(const ChangedEnvironment&) = delete;
    ~ChangedEnvironment()
    {
        // Restores in the reverse order of set(), so a name set twice ends with the value it had
        // before the first set. Setting HOME to a and then to b records the original and then a;
        // undoing puts back a, then the original.
        for (auto former = formers.rbegin(); former != formers.rend(); ++former) {
            // An empty optional means the variable was unset, which differs from being set to an
            // empty string, so such a variable is unset again rather than left empty.
            if (former->second)
                setenv(former->first.c_str(), former->second->c_str(), 1);
            else
                unsetenv(former->first.c_str());
        }
    }

    void set(const std::string& name, const std::string& value)
    {
        // The value is copied into the record before setenv runs, since setenv may overwrite or
        // free the storage that getenv's pointer refers to.
        const char* former = std::getenv(name.c_str());
        formers.emplace_back(name, former ? std::optional<std::string>(former) : std::nullopt);
        setenv(name.c_str(), value.c_str(), 1);
    }

private:
    // Name and former value from each set() call, in call order; a name set twice has two records.
    std::vector<std::pair<std::string, std::optional<std::string>>> formers;
};

// Empty fixture that only fixes the parameter type for TEST_P.
class GccfeUnsafeArguments : public ::testing::TestWithParam<UnsafeArgumentCase>
{
};

TEST_P(GccfeUnsafeArguments, AreDroppedOrRefusedAndNothingIsWrittenOrRun)
{
    const UnsafeArgumentCase& unsafe = GetParam();
    // Both are filled inside the setup callback after every fixture file exists, so the files the
    // test itself writes count as the starting state.
    std::string before;
    std::set<std::string> filesBefore;
    // Caches and temporary files go to the home directory or the temporary directory: both
    // lie in the scratch directory, where any file written shows.
    ChangedEnvironment environment;
    // environment is declared before run, so the changed variables stay set for as long as run
    // exists and are put back only after it. The callback receives the scratch directory and lays
    // out everything any case could touch.
    GccfeRun run(with(unsafe.arguments, {"source.cpp"}), [&](const ScratchDirectory& directory) {
        // home, cache and tmp are made before the variables name them; mkdir's result is not
        // checked.
        for (const char* name : {"home", "cache", "tmp"})
            mkdir(directory.file(name).c_str(), 0755);
        environment.set("HOME", directory.file("home"));
        environment.set("XDG_CACHE_HOME", directory.file("cache"));
        environment.set("TMPDIR", directory.file("tmp"));
        // The source includes header.h and uses its y, so the run has an include for dependency,
        // header-list and graph outputs to record, and one that a module map can cover.
        writeWholeFile(directory.file("source.cpp"), "#include \"header.h\"\nint x = y;\n");
        writeWholeFile(directory.file("header.h"), "int y;\n");
        // module.modulemap covers header.h, so the module cases have a map that could turn the
        // include into a module to build.
        writeWholeFile(directory.file("module.modulemap"), "module m { header \"header.h\" }\n");
        // deps.d starts with known contents, so stateOf gives "exists: untouched\n". A rewrite
        // then shows, not only a creation or removal.
        writeWholeFile(directory.file("deps.d"), "untouched\n");
        // Both files hold arguments that would rewrite deps.d, which is why the refused cases name
        // deps.d as untouched.
        writeWholeFile(directory.file("arguments.rsp"), "-MD -MF deps.d\n");
        writeWholeFile(directory.file("gccfe.cfg"), "-MD -MF deps.d\n");
        // The script creates tool-ran in its working directory and prints a GPU name, so running
        // it leaves a file that the tool-ran cases and the tree comparison see.
        directory.writeScript("gpu-tool", "touch tool-ran\necho gfx906\n");
        mkdir(directory.file("programs").c_str(), 0755);
        // The same script under the name amdgpu-arch inside programs, the directory that
        // -Bprograms/ and -ccc-install-dir programs name.
        directory.writeScript("programs/amdgpu-arch", "touch tool-ran\necho gfx906\n");
        // Taken last, once every fixture is in place.
        before = stateOf(unsafe.untouched);
        filesBefore = filesBelow(directory.path());
    });
    std::set<std::string> filesAfter = filesBelow(run.directory.path());
    // These two names are left out of the comparison as files gccfe itself may leave. Erasing an
    // absent name does nothing, so refused runs that write no structure compare the same way.
    filesAfter.erase("structure.xml");
    filesAfter.erase("error.log");
    // A message that starts with "gccfe: warning: " means the argument is dropped and the run goes
    // on. Any other message is an error that refuses it.
    const bool dropped = std::string(unsafe.message).find("gccfe: warning: ") == 0;
    // A dropped argument still lets the run succeed with 0, while a refusal ends with 2. Standard
    // error is printed when the check fails.
    EXPECT_EQ(run.exitCode, dropped ? 0 : 2) << run.errors;
    // Appending the newline requires the message to end a line, so a message that only starts the
    // same way does not match.
    EXPECT_NE(run.errors.find(unsafe.message + std::string("\n")), std::string::npos) << run.errors;
    // A refused run writes no structure file.
    EXPECT_EQ(run.wroteStructure, dropped);
    EXPECT_EQ(stateOf(unsafe.untouched), before);
    // The whole tree catches what no single name covers, such as caches and temporary files under
    // home, cache or tmp, or a file written by a tool.
    EXPECT_EQ(filesAfter, filesBefore);
}

// Each case's name becomes the last part of its test name, for example
// Cases/GccfeUnsafeArguments.AreDroppedOrRefusedAndNothingIsWrittenOrRun/Plugin.
INSTANTIATE_TEST_SUITE_P(Cases, GccfeUnsafeArguments, ::testing::ValuesIn(unsafeArgumentCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
