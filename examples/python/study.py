"""A parametric study of one soil profile: the capacity at the pile tip by every selected method for each
pile length and outer diameter. The profile travels as the bytes of its project files, so that a worker
on any machine can run a design without sharing the client's folders."""

import os
import tempfile

import torva

HERE = os.path.dirname(os.path.abspath(__file__))


def add_arguments(parser, png):
    """The study's arguments: the profile's project (the offshore example, which selects all nine
    methods), the pile lengths and outer diameters in the project's units, and the plot's file."""
    parser.add_argument("project", nargs="?", default=os.path.join(HERE, "..", "offshore-cpt.tv7d"))
    parser.add_argument("--lengths", type=float, nargs="+", default=[30, 40, 50, 60, 65])
    parser.add_argument("--diameters", type=float, nargs="+", default=[914, 1219, 1524, 1829])
    parser.add_argument("--png", default=png)


def load_profile(path):
    """The project file at `path` and its CPT data file (when there is one), as bytes."""
    files = {}
    for extension in (".tv7d", ".cpt"):
        name = os.path.splitext(path)[0] + extension
        if os.path.exists(name):
            with open(name, "rb") as f:
                files[extension] = f.read()
    return files


def tip_capacities(profile, length, diameter):
    """Runs the profile's project with the pile `length` long and `diameter` wide (outer, the wall as
    thick as the project's) and returns (length, diameter, {method: total capacity at the tip})."""
    with tempfile.TemporaryDirectory(prefix="torva-study-") as folder:
        for extension, content in profile.items():
            with open(os.path.join(folder, "design" + extension), "wb") as f:
                f.write(content)
        project = torva.read_project(os.path.join(folder, "design.tv7d"))
    pile = project.pile
    wall = (pile.outer_diameter - pile.inner_diameter) / 2
    pile.total_length = length
    pile.outer_diameter = diameter
    pile.inner_diameter = diameter - 2 * wall
    results = torva.run(project)
    return length, diameter, {method: capacity.total for method, capacity in results.tip.items()}


def print_table(rows, units):
    methods = list(rows[0][2])
    print(f"{'length':>8} {'diameter':>9} " + " ".join(f"{m:>10}" for m in methods))
    print(f"{units['length']:>8} {units['small_length']:>9} " + " ".join(f"{units['force']:>10}" for _ in methods))
    for length, diameter, totals in rows:
        print(f"{length:8.1f} {diameter:9.1f} " + " ".join(f"{totals[m]:10.1f}" for m in methods))


def plot(rows, units, png):
    """One panel per diameter: the capacity at the tip against the pile length, a line per method."""
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    diameters = sorted({d for _, d, _ in rows})
    methods = list(rows[0][2])
    figure, axes = plt.subplots(1, len(diameters), figsize=(4 * len(diameters), 4.5), sharey=True)
    for axis, diameter in zip(axes, diameters):
        chosen = sorted((r for r in rows if r[1] == diameter), key=lambda r: r[0])
        for method in methods:
            axis.plot([r[0] for r in chosen], [r[2][method] for r in chosen], marker="o", label=method)
        axis.set_title(f"D = {diameter:g} {units['small_length']}")
        axis.set_xlabel(f"pile length ({units['length']})")
        axis.grid(True, alpha=0.3)
    axes[0].set_ylabel(f"capacity at the tip ({units['force']})")
    axes[-1].legend()
    figure.tight_layout()
    figure.savefig(png, dpi=100)
