// The floor the program's whole run is measured against: an entry point that
// writes the program's line and exits, with no library and nothing else.
// Built again with WITH_CHECK, it first asks the processor as the program's
// check does; with WITH_KERNEL, it first runs the kernel's three instructions,
// the process's first use of AVX-512 state.

	.text
	.globl	_start
	.type	_start, @function
_start:
	.cfi_startproc
	.cfi_undefined rip	// the first frame: nothing called it
#ifdef WITH_CHECK
	mov	$1, %eax		// CPUID leaf 1: OSXSAVE
	cpuid
	xor	%ecx, %ecx		// XCR0: the state the system saves
	xgetbv
	mov	$7, %eax		// CPUID leaf 7: AVX-512F and DQ
	xor	%ecx, %ecx
	cpuid
#endif
#ifdef WITH_KERNEL
	vmovdqu64	b(%rip), %zmm16
	vpcmpuq	$5, a(%rip), %zmm16, %k1
	kmovb	%k1, (%rsp)		// over argc, which nothing reads
#endif
	mov	$1, %eax		// write
	mov	$1, %edi
	lea	line(%rip), %rsi
	mov	$10, %edx
	syscall
	mov	$231, %eax		// exit_group
	xor	%edi, %edi
	syscall
	hlt
	.cfi_endproc
	.size	_start, .-_start

	.section .rodata
line:	.ascii	"11110010 \n"
#ifdef WITH_KERNEL
	.p2align 3
a:	.quad	1, 2, 3, 4, 0, 0, 0, 0
b:	.quad	0, 3, 0, 0, 1, 1, 1, 1
#endif

	.section .note.GNU-stack,"",%progbits
