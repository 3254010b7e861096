// The library as a server of components: its classes, its lifetime and its registration.
#include <bit>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/component_host.h"
#include "platform/component_library.h"
#include "platform/component_registry.h"
#include "platform/nudrel.h"
#include "support/simulation.h"

namespace vorlan::test {
namespace {

namespace fs = std::filesystem;
using namespace component;
using namespace nudrel;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A program folder of the test's own, which also holds the registry.
class Server : public ::testing::Test {
protected:
    // The tests overwrite, rename and delete the library, so each works on copies and leaves the
    // built program folder alone.
    Server() {
        for (const char* name : {"errmsg.dat", "TREV.DAT", "libnudrel.so"}) {
            fs::copy(fs::path(VORLAN_PROGRAM_FOLDER) / name, program.path / name);
        }
        // Directs the registry into the test's folder, so that neither registering nor looking up
        // touches the user's own settings. The variable holds for the whole process, and the next
        // fixture overwrites it.
        setenv("XDG_CONFIG_HOME", program.path.c_str(), 1);
    }

    static Result call(const fs::path& library, const char* entry_point) {
        // The temporary Library lives to the end of the full expression, and so through the call.
        // Nothing here keeps it afterwards.
        return Library(library).entry_point<Result() noexcept>(entry_point)();
    }

    bool loaded() const {
        std::ostringstream mapped_files;
        // The kernel lists there every file mapped into this process, so the answer does not
        // depend on the program's own bookkeeping.
        mapped_files << std::ifstream("/proc/self/maps").rdbuf();
        return contains(mapped_files.str(), path.native());
    }

    // Must stay the first member, because path and sim are initialized from it.
    const TemporaryFolder program;
    // Resolved because the kernel lists real paths, which a link in the temporary folder's path
    // would not match. The library is copied later, in the constructor's body, so the form that
    // accepts a missing file is needed.
    const fs::path path = fs::weakly_canonical(program.path / file_name);
    Simulation sim{host_file_system(), program.path};
};

// A pointer to a virtual member begins with the member's offset in the table, give or take a flag bit.
template <class... Members>
std::vector<std::size_t> places(Members... members) {
    // The integer division drops the flag bit: an offset of 56 or 57 bytes gives place 7 with
    // 8-byte pointers.
    return {std::bit_cast<std::array<std::size_t, 2>>(members)[0] / sizeof(void*)...};
}

TEST(Interfaces, KeepThePlacesThatBuiltLibrariesRelyOn) {
    using Item = usrCommandListItem;
    using Spec = usrArraySpec;
    using Param = usrSingleParam;
    // Callers built earlier reach a member by its place in the table, not by its name. Inserting
    // or reordering virtual members would make them call the wrong one; the first seven places, 0
    // to 6, come before those checked here.
    EXPECT_THAT(
        places(&Item::get_paramtotal, &Item::let_paramtotal, &Item::get_nameabbrev, &Item::let_nameabbrev),
        ElementsAre(7, 8, 9, 10));
    EXPECT_THAT(places(&Spec::get_elements, &Spec::let_elements, &Spec::get_first, &Spec::let_first,
                       &Spec::get_cname, &Spec::let_cname),
                ElementsAre(7, 8, 9, 10, 11, 12));
    EXPECT_THAT(places(&Param::get_ptype, &Param::let_ptype, &Param::get_pvalue, &Param::let_pvalue,
                       &Param::get_pstring, &Param::let_pstring),
                ElementsAre(7, 8, 9, 10, 11, 12));
    EXPECT_THAT(places(&usrFunction::zuser), ElementsAre(7));
}

TEST_F(Server, DataObjectsStartEmptyAndKeepTheirOwnCopies) {
    const Library library(path);
    const auto command = create<usrCommandListItem>(library.factory(usrCommandListItem::class_id));
    EXPECT_EQ(read(*command, &usrCommandListItem::get_paramtotal), 0);
    EXPECT_EQ(narrow(read(*command, &usrCommandListItem::get_nameabbrev)), "");
    check(command->let_paramtotal(12));
    // The WideString is gone when the statement ends, so reading the text back later shows that
    // the object made a copy. The character beyond ASCII and the trailing blank must both survive.
    check(command->let_nameabbrev(WideString("\xe9t ")));
    EXPECT_EQ(read(*command, &usrCommandListItem::get_paramtotal), 12);
    EXPECT_EQ(narrow(read(*command, &usrCommandListItem::get_nameabbrev)), "\xe9t ");

    const auto parameter = create<usrSingleParam>(library.factory(usrSingleParam::class_id));
    check(parameter->let_ptype(WideString("str ")));
    check(parameter->let_pstring(WideString("name")));
    // Read after pstring was set, so the two texts must not share their storage.
    EXPECT_EQ(narrow(read(*parameter, &usrSingleParam::get_ptype)), "str ");
}

TEST_F(Server, MayUnloadOnlyWithoutObjectsAndLocks) {
    const Library library(path);
    auto& can_unload = library.entry_point<decltype(DllCanUnloadNow)>("DllCanUnloadNow");
    // Makes a fresh factory on every use, so that none held by the test counts as a reason to stay
    // loaded.
    const auto factory = [&] { return library.factory(usrFunction::class_id); };

    // The intermediate references are temporaries; after this line hosted alone keeps the object
    // alive.
    auto hosted = create<usrFunction>(factory()).as<Dispatch>().as<Hosted>();
    EXPECT_EQ(can_unload(), Result::no);
    // Both requests must lead to the same address, since clients tell by it whether two references
    // mean one object.
    EXPECT_EQ(hosted.as<Unknown>().get(), hosted.as<usrFunction>().get());
    EXPECT_THROW(hosted.as<usrArraySpec>(), Fault);
    // Gives up the last reference. The failed requests that follow must not leave anything counted
    // either, which the next can_unload checks.
    hosted = {};
    EXPECT_THROW(create<usrArraySpec>(factory()), Fault);
    EXPECT_THROW(library.factory(type_library), Fault);
    EXPECT_EQ(can_unload(), Result::ok);

    // The factory is released at the end of this line, yet the lock must hold, so it has to be
    // counted by the library and not by the factory object.
    check(factory()->lock_server(true));
    EXPECT_EQ(can_unload(), Result::no);
    check(factory()->lock_server(false));
    EXPECT_EQ(can_unload(), Result::ok);
}

TEST_F(Server, IsUnloadedAfterEachRunSoThatItCanBeReplaced) {
    List list;
    list.var("x");
    // The second command fails on its keyword, so the unloading is checked after a run that ends
    // early.
    list.add("user", {"addc"}).add("user", {"nonsense"});
    bool loaded_in_run = false;
    // Looks while the run is still going on; the value left is that of the last yield.
    sim.desktop.on_yield = [&] { loaded_in_run = loaded(); };
    sim.run(list);
    EXPECT_TRUE(loaded_in_run);
    EXPECT_FALSE(loaded());
}

TEST_F(Server, NoCommandRunsWithoutIt) {
    // A beep needs nothing from the library, so the error shows that the library is loaded before
    // any command, whatever the command is.
    program.write(file_name, "no library");
    EXPECT_EQ(sim.run(List().add("BEEP")), Errors{Error::unexpected});

    fs::remove(path);
    EXPECT_EQ(sim.run(List().add("beep")), Errors{Error::unexpected});
    EXPECT_THAT(sim.log(), HasSubstr("Unexpected error trapped in command: beep"));
    EXPECT_TRUE(sim.failed());
    EXPECT_EQ(sim.desktop.beeps, 0);
}

TEST_F(Server, NoCommandRunsWithALibraryCutShort) {
    const std::string whole = program.read(file_name);
    program.write(file_name, whole.substr(0, whole.size() / 2));
    EXPECT_EQ(sim.run(List().add("beep")), Errors{Error::unexpected});
    EXPECT_THAT(sim.log(), HasSubstr("Unexpected error trapped in command: beep"));
    EXPECT_EQ(sim.desktop.beeps, 0);

    // The same simulation must recover once the file is whole: a failed load may not be
    // remembered. The beep counted below is the first, as the failed run made none.
    program.write(file_name, whole);
    EXPECT_EQ(sim.run(List().add("beep")), Errors{});
    EXPECT_EQ(sim.desktop.beeps, 1);
}

TEST_F(Server, ARegisteredLibraryIsTakenWhereverItLies) {
    // The blank in the name checks that a record's path is read to the end of the line and not to
    // the next blank.
    const fs::path moved = path.parent_path() / "my own.so";
    // A record of another library, which registering and unregistering must leave as it is.
    const std::string foreign = id_text({1, 2}) + " class Other /other.so";
    fs::rename(path, moved);
    fs::create_directory(program.path / "vorlan");
    program.write("vorlan/components.txt", foreign);

    // Registering twice must replace the records, not add to them: the foreign one and 4 + 4 + 1
    // of its own make 10 in all.
    for (int times = 0; times < 2; ++times) EXPECT_EQ(call(moved, "DllRegisterServer"), Result::ok);
    const std::vector<std::string> records = program.lines("vorlan/components.txt");
    EXPECT_EQ(records.size(), 1U + 4 + 4 + 1);
    EXPECT_THAT(records,
                Contains(id_text(usrArraySpec::class_id) + " class Nudrel.usrArraySpec " + moved.native()));
    // No file has the expected name any more, so the run can find the library through its record
    // alone. After unregistering, the same list fails.
    EXPECT_EQ(sim.run(List().add("beep")), Errors{});

    EXPECT_EQ(call(moved, "DllUnregisterServer"), Result::ok);
    EXPECT_THAT(program.lines("vorlan/components.txt"), ElementsAre(foreign));
    EXPECT_EQ(sim.run(List().add("beep")), Errors{Error::unexpected});
}

TEST_F(Server, AnUnusableRegistryFailsRegistrationButNoRun) {
    // A plain file where the registry's folder belongs makes it impossible to create or read the
    // registry. The run still works because the library lies beside the program under its usual
    // name.
    program.write("vorlan", "a file in the place of the folder");
    EXPECT_EQ(call(path, "DllRegisterServer"), Result::failed);
    EXPECT_EQ(sim.run(List().add("beep")), Errors{});
}

}  // namespace
}  // namespace vorlan::test
